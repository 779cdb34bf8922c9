#include "replay/nrbf/FrameListReader.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string_view>

#include "replay/nrbf/NrbfFormat.h"

namespace game::nrbf {

namespace {

constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

struct Library {
    std::int32_t id;
    std::string_view name;
};

// Class description of Frame records: member position -> field (x, y, Rx).
struct FrameClass {
    std::int32_t id;
    int field[3];
};

// Id of the list, the array or a library, with where it was declared.
struct NamedId {
    std::int32_t id;
    std::uint32_t at;
};

struct Reference {
    std::int32_t id;
    std::uint32_t slot;  // kNoSlot when the sample is not kept
    std::uint32_t at;
};

struct Definition {
    std::int32_t id;
    Frame frame;
    std::uint32_t at;
    bool topLevel;
    bool used;
};

// Single pass over the bytes with a fixed record grammar: no recursion, no
// type looked up by a name from the file, every count checked before use.
class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> bytes) : p_(bytes.data()), n_(bytes.size()) {}

    ReadResult Run() {
        ReadResult r;
        if (!Parse()) {
            r.error = std::move(error_);
            r.offset = errorAt_;
            return r;
        }
        r.ok = true;
        kept_.resize(static_cast<std::size_t>(size_));
        r.frames = std::move(kept_);
        r.capacity = length_;
        return r;
    }

private:
    bool Fail(std::size_t at, std::string msg) {
        error_ = std::move(msg);
        errorAt_ = at;
        return false;
    }

    std::size_t Remaining() const { return n_ - pos_; }

    bool Need(std::size_t k) {
        if (Remaining() < k) return Fail(pos_, "file ends inside a record");
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (!Need(1)) return false;
        v = p_[pos_++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (!Need(4)) return false;
        const std::uint8_t* q = p_ + pos_;
        v = static_cast<std::uint32_t>(q[0]) | static_cast<std::uint32_t>(q[1]) << 8 |
            static_cast<std::uint32_t>(q[2]) << 16 | static_cast<std::uint32_t>(q[3]) << 24;
        pos_ += 4;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    // A length-prefixed string, viewed in place.
    // Reads three member names and records, for each position, which of `names`
    // stands there; each name must appear exactly once.
    bool MemberOrder(const std::string_view (&names)[3], int (&order)[3], const char* error) {
        bool seen[3] = {false, false, false};
        for (int i = 0; i < 3; ++i) {
            const std::size_t memberAt = pos_;
            std::string_view m;
            if (!Str(m)) return false;
            int k = 0;
            while (k < 3 && m != names[k]) ++k;
            if (k == 3 || seen[k]) return Fail(memberAt, error);
            seen[k] = true;
            order[i] = k;
        }
        return true;
    }

    bool Str(std::string_view& s) {
        const std::size_t at = pos_;
        std::uint32_t len = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!U8(b)) return false;
            if (i == 4 && b > 0x07) return Fail(at, "string length out of range");
            len |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (len > kMaxNameBytes) return Fail(at, "name too long");
        if (len > Remaining()) return Fail(at, "string runs past the end of the file");
        s = std::string_view(reinterpret_cast<const char*>(p_ + pos_), len);
        pos_ += len;
        return true;
    }
    bool Expect(std::string_view want, const char* what) {
        const std::size_t at = pos_;
        std::string_view s;
        if (!Str(s)) return false;
        if (s != want) return Fail(at, std::string("unexpected ") + what);
        return true;
    }

    // Next record type; library records may come before any record.
    bool NextRecord(std::size_t& at, std::uint8_t& type) {
        for (;;) {
            at = pos_;
            if (!U8(type)) return false;
            if (type != record::kBinaryLibrary) return true;
            if (!LibraryRecord(at)) return false;
        }
    }

    bool LibraryRecord(std::size_t at) {
        std::int32_t id;
        std::string_view name;
        if (!I32(id)) return false;
        if (id <= 0) return Fail(at, "library id must be positive");
        if (!Str(name)) return false;
        if (name.empty()) return Fail(at, "empty library name");
        if (FindLibrary(id)) return Fail(at, "library id used twice");
        if (libraries_.size() >= kMaxLibraries) return Fail(at, "too many library records");
        libraries_.push_back({id, name});
        NoteId(id, at);
        return true;
    }

    const Library* FindLibrary(std::int32_t id) const {
        for (const Library& l : libraries_)
            if (l.id == id) return &l;
        return nullptr;
    }

    // Library id that must name the library of the Frame class.
    bool FrameLibrary() {
        const std::size_t at = pos_;
        std::int32_t id;
        if (!I32(id)) return false;
        const Library* lib = FindLibrary(id);
        if (!lib) return Fail(at, "reference to an undeclared library");
        if (!frameLibrarySet_) {
            frameLibrary_ = lib->name;
            frameLibrarySet_ = true;
        } else if (lib->name != frameLibrary_) {
            return Fail(at, "Frame named in two different libraries");
        }
        return true;
    }

    void NoteId(std::int32_t id, std::size_t at) { namedIds_.push_back({id, static_cast<std::uint32_t>(at)}); }

    bool Parse() {
        if (n_ > kMaxFileBytes) return Fail(kMaxFileBytes, "file too large");
        if (!Header()) return false;

        std::size_t at;
        std::uint8_t type;
        if (!NextRecord(at, type)) return false;
        if (type != record::kSystemClassWithMembersAndTypes && type != record::kClassWithMembersAndTypes)
            return Fail(at, "the root is not a list record");
        if (!ListRecord(at, type)) return false;

        for (;;) {
            if (!NextRecord(at, type)) return false;
            if (type == record::kMessageEnd) break;
            if (type == record::kBinaryArray) {
                if (!arrayByReference_ || arraySeen_) return Fail(at, "unexpected array record");
                if (!ArrayRecord(at)) return false;
            } else if (type == record::kClassWithMembersAndTypes || type == record::kClassWithId) {
                if (!arraySeen_) return Fail(at, "sample record before the item array");
                Definition d{0, {}, static_cast<std::uint32_t>(at), true, false};
                if (!FrameRecord(at, type, d.id, d.frame)) return false;
                if (d.id <= 0) return Fail(at, "sample record that nothing can refer to");
                definitions_.push_back(d);
            } else {
                return Fail(at, "unexpected record type " + std::to_string(type));
            }
        }
        if (!arraySeen_) return Fail(at, "the item array is missing");
        if (pos_ != n_) return Fail(pos_, "data after the end record");
        if (size_ > length_) return Fail(sizeAt_, "_size exceeds the item array length");
        return Resolve();
    }

    bool Header() {
        std::uint8_t type;
        std::int32_t root, header, major, minor;
        if (!U8(type)) return false;
        if (type != record::kSerializationHeader) return Fail(0, "missing serialization header");
        if (!I32(root) || !I32(header) || !I32(major) || !I32(minor)) return false;
        if (root <= 0) return Fail(1, "root id must be positive");
        if (header != -1 && header != 0) return Fail(5, "header objects are not supported");
        if (major != 1 || minor != 0) return Fail(9, "unsupported format version");
        rootId_ = root;
        return true;
    }

    bool ListRecord(std::size_t at, std::uint8_t type) {
        std::int32_t id, count;
        std::string_view name;
        if (!I32(id)) return false;
        if (id != rootId_) return Fail(at, "list record is not the root");
        NoteId(id, at);
        const std::size_t nameAt = pos_;
        if (!Str(name)) return false;
        const std::size_t countAt = pos_;
        if (!I32(count)) return false;
        if (count != 3) return Fail(countAt, "list record must have 3 members");

        // Member position of _items, _size, _version.
        constexpr std::string_view kNames[3] = {kItemsMember, kSizeMember, kVersionMember};
        int role[3];
        if (!MemberOrder(kNames, role, "unexpected list member name")) return false;
        std::uint8_t types[3];
        for (int i = 0; i < 3; ++i) {
            const std::size_t typeAt = pos_;
            if (!U8(types[i])) return false;
            const std::uint8_t want = role[i] == 0 ? binary_type::kClass : binary_type::kPrimitive;
            if (types[i] != want) return Fail(typeAt, "unexpected list member type");
        }
        for (int i = 0; i < 3; ++i) {
            if (role[i] == 0) {
                if (!Expect(kFrameArrayName, "item array type")) return false;
                if (!FrameLibrary()) return false;
            } else {
                const std::size_t primAt = pos_;
                std::uint8_t prim;
                if (!U8(prim)) return false;
                if (prim != primitive_type::kInt32) return Fail(primAt, "list counter is not Int32");
            }
        }
        if (type == record::kClassWithMembersAndTypes) {
            const std::size_t libAt = pos_;
            std::int32_t lib;
            if (!I32(lib)) return false;
            if (!FindLibrary(lib)) return Fail(libAt, "reference to an undeclared library");
        }
        if (name.size() != kListNamePrefix.size() + frameLibrary_.size() + kListNameSuffix.size() ||
            !name.starts_with(kListNamePrefix) || !name.ends_with(kListNameSuffix) ||
            name.substr(kListNamePrefix.size(), frameLibrary_.size()) != frameLibrary_)
            return Fail(nameAt, "root is not a list of Frame");

        for (int i = 0; i < 3; ++i) {
            if (role[i] == 0) {
                std::size_t valueAt;
                std::uint8_t rt;
                if (!NextRecord(valueAt, rt)) return false;
                if (rt == record::kMemberReference) {
                    if (!I32(arrayRef_)) return false;
                    if (arrayRef_ <= 0) return Fail(valueAt, "reference id must be positive");
                    arrayByReference_ = true;
                } else if (rt == record::kBinaryArray) {
                    if (!ArrayRecord(valueAt)) return false;
                } else if (rt == record::kObjectNull) {
                    return Fail(valueAt, "list without an item array");
                } else {
                    return Fail(valueAt, "unexpected record for _items");
                }
            } else if (role[i] == 1) {
                sizeAt_ = pos_;
                if (!I32(size_)) return false;
                if (size_ < 0) return Fail(sizeAt_, "negative _size");
                if (size_ > kMaxFrames) return Fail(sizeAt_, "too many samples");
                if (arraySeen_ && size_ > length_) return Fail(sizeAt_, "_size exceeds the item array length");
                sizeKnown_ = true;
            } else {
                std::int32_t version;
                if (!I32(version)) return false;
            }
        }
        return true;
    }

    bool ArrayRecord(std::size_t at) {
        std::int32_t id, rank, length;
        std::uint8_t kind, elementType;
        if (!I32(id)) return false;
        if (id <= 0) return Fail(at, "array id must be positive");
        if (arrayByReference_ && id != arrayRef_) return Fail(at, "array is not the one the list refers to");
        NoteId(id, at);
        const std::size_t kindAt = pos_;
        if (!U8(kind)) return false;
        if (kind != kArrayKindSingle) return Fail(kindAt, "item array is not a plain one-dimensional array");
        const std::size_t rankAt = pos_;
        if (!I32(rank)) return false;
        if (rank != 1) return Fail(rankAt, "item array rank must be 1");
        const std::size_t lengthAt = pos_;
        if (!I32(length)) return false;
        if (length < 0) return Fail(lengthAt, "negative array length");
        if (length > kMaxCapacity) return Fail(lengthAt, "item array too long");
        if (sizeKnown_ && size_ > length) return Fail(lengthAt, "_size exceeds the item array length");
        const std::size_t typeAt = pos_;
        if (!U8(elementType)) return false;
        if (elementType != binary_type::kClass) return Fail(typeAt, "item array is not an array of Frame");
        if (!Expect(kFrameClassName, "item array element type")) return false;
        if (!FrameLibrary()) return false;
        arraySeen_ = true;
        length_ = length;

        // Samples past _size are read but not kept. The reservation is capped
        // by what the remaining bytes can hold (5 bytes per sample at least).
        const std::int32_t keep = std::min(length, sizeKnown_ ? size_ : kMaxFrames);
        kept_.reserve(std::min<std::size_t>(static_cast<std::size_t>(keep), Remaining() / 5));
        references_.reserve(std::min<std::size_t>(static_cast<std::size_t>(length), Remaining() / 5));
        definitions_.reserve(std::min<std::size_t>(static_cast<std::size_t>(length), Remaining() / 21));

        std::int32_t slot = 0;
        while (slot < length) {
            std::size_t elemAt;
            std::uint8_t rt;
            if (!NextRecord(elemAt, rt)) return false;
            const bool storing = kept_.size() == static_cast<std::size_t>(slot) && slot < keep;
            switch (rt) {
            case record::kObjectNull:
                slot += 1;
                break;
            case record::kObjectNullMultiple256: {
                std::uint8_t c;
                if (!U8(c)) return false;
                if (c == 0 || c > length - slot) return Fail(elemAt, "null run outside the item array");
                slot += c;
                break;
            }
            case record::kObjectNullMultiple: {
                std::int32_t c;
                if (!I32(c)) return false;
                if (c <= 0 || c > length - slot) return Fail(elemAt, "null run outside the item array");
                slot += c;
                break;
            }
            case record::kMemberReference: {
                std::int32_t ref;
                if (!I32(ref)) return false;
                if (ref <= 0) return Fail(elemAt, "reference id must be positive");
                std::uint32_t keptSlot = kNoSlot;
                if (storing) {
                    keptSlot = static_cast<std::uint32_t>(kept_.size());
                    kept_.emplace_back();
                }
                references_.push_back({ref, keptSlot, static_cast<std::uint32_t>(elemAt)});
                slot += 1;
                break;
            }
            case record::kClassWithMembersAndTypes:
            case record::kClassWithId: {
                Definition d{0, {}, static_cast<std::uint32_t>(elemAt), false, false};
                if (!FrameRecord(elemAt, rt, d.id, d.frame)) return false;
                if (storing) kept_.push_back(d.frame);
                // Only positive ids can be referred to.
                if (d.id > 0) definitions_.push_back(d);
                slot += 1;
                break;
            }
            default:
                return Fail(elemAt, "unexpected record in the item array");
            }
        }
        return true;
    }

    bool FrameRecord(std::size_t at, std::uint8_t type, std::int32_t& id, Frame& out) {
        if (!I32(id)) return false;
        if (id == 0) return Fail(at, "object id 0");
        const FrameClass* cls = nullptr;
        if (type == record::kClassWithMembersAndTypes) {
            FrameClass fc{id, {0, 0, 0}};
            if (!Expect(kFrameClassName, "class name")) return false;
            const std::size_t countAt = pos_;
            std::int32_t count;
            if (!I32(count)) return false;
            if (count != 3) return Fail(countAt, "Frame record must have 3 members");
            if (!MemberOrder(kFrameMembers, fc.field, "unexpected Frame member name")) return false;
            for (int i = 0; i < 3; ++i) {
                const std::size_t typeAt = pos_;
                std::uint8_t t;
                if (!U8(t)) return false;
                if (t != binary_type::kPrimitive) return Fail(typeAt, "Frame member is not primitive");
            }
            for (int i = 0; i < 3; ++i) {
                const std::size_t primAt = pos_;
                std::uint8_t prim;
                if (!U8(prim)) return false;
                if (prim != primitive_type::kSingle) return Fail(primAt, "Frame member is not Single");
            }
            if (!FrameLibrary()) return false;
            if (frameClasses_.size() >= kMaxFrameClassRecords) return Fail(at, "too many Frame class records");
            frameClasses_.push_back(fc);
            cls = &frameClasses_.back();
        } else {
            const std::size_t metaAt = pos_;
            std::int32_t meta;
            if (!I32(meta)) return false;
            for (const FrameClass& fc : frameClasses_)
                if (fc.id == meta) cls = &fc;
            if (!cls) return Fail(metaAt, "record refers to an unknown Frame class");
        }
        float v[3];
        for (int i = 0; i < 3; ++i) {
            std::uint32_t bits;
            if (!U32(bits)) return false;
            v[cls->field[i]] = std::bit_cast<float>(bits);
        }
        out = Frame(v[0], v[1], v[2]);
        return true;
    }

    // Ties references to sample records once the whole graph has been read.
    bool Resolve() {
        auto byId = [](const auto& a, const auto& b) { return a.id < b.id; };
        // Files from a serialiser come in id order already.
        if (!std::is_sorted(definitions_.begin(), definitions_.end(), byId))
            std::sort(definitions_.begin(), definitions_.end(), byId);
        for (std::size_t i = 1; i < definitions_.size(); ++i)
            if (definitions_[i].id == definitions_[i - 1].id)
                return Fail(std::max(definitions_[i].at, definitions_[i - 1].at), "object id used twice");
        std::sort(namedIds_.begin(), namedIds_.end(), byId);
        for (std::size_t i = 1; i < namedIds_.size(); ++i)
            if (namedIds_[i].id == namedIds_[i - 1].id)
                return Fail(std::max(namedIds_[i].at, namedIds_[i - 1].at), "object id used twice");
        for (const NamedId& named : namedIds_) {
            auto it = std::lower_bound(definitions_.begin(), definitions_.end(), named.id,
                                       [](const Definition& d, std::int32_t v) { return d.id < v; });
            if (it != definitions_.end() && it->id == named.id)
                return Fail(std::max(it->at, named.at), "object id used twice");
        }

        if (!std::is_sorted(references_.begin(), references_.end(), byId))
            std::sort(references_.begin(), references_.end(), byId);
        std::size_t d = 0;
        for (const Reference& ref : references_) {
            while (d < definitions_.size() && definitions_[d].id < ref.id) ++d;
            if (d == definitions_.size() || definitions_[d].id != ref.id)
                return Fail(ref.at, "reference to a missing sample");
            definitions_[d].used = true;
            if (ref.slot != kNoSlot) kept_[ref.slot] = definitions_[d].frame;
        }
        for (const Definition& def : definitions_)
            if (def.topLevel && !def.used) return Fail(def.at, "sample record that nothing refers to");

        if (kept_.size() < static_cast<std::size_t>(size_)) return Fail(sizeAt_, "null sample inside the list");
        return true;
    }

    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;

    std::string error_;
    std::size_t errorAt_ = 0;

    std::int32_t rootId_ = 0;
    std::int32_t arrayRef_ = 0;
    bool arrayByReference_ = false;
    bool arraySeen_ = false;
    bool sizeKnown_ = false;
    std::int32_t size_ = 0;
    std::size_t sizeAt_ = 0;
    std::int32_t length_ = 0;
    std::string_view frameLibrary_;
    bool frameLibrarySet_ = false;

    std::vector<Library> libraries_;
    std::vector<FrameClass> frameClasses_;
    std::vector<NamedId> namedIds_;  // list, array and library ids
    std::vector<Reference> references_;
    std::vector<Definition> definitions_;
    std::vector<Frame> kept_;  // leading samples, in list order
};

}  // namespace

ReadResult ReadFrameList(std::span<const std::uint8_t> bytes) { return Decoder(bytes).Run(); }

}  // namespace game::nrbf
