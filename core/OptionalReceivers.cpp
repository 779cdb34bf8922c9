#include "core/OptionalReceivers.h"

#include "platform/Links.h"

namespace core {
namespace {
// Runs at start-up: the core library is linked whole, like the registrars.
[[maybe_unused]] const bool kDeclared = [] {
    for (std::string_view name : kOptionalReceivers) eng::Links::DeclareOptional({name});
    return true;
}();
} // namespace
} // namespace core
