// One include, compiled with the include access of one folder's library: the
// layout tests build it to show which folders that library may include.
#include PROBE_HEADER
