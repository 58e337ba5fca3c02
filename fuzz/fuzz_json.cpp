// Feeds arbitrary text to the JSON-to-object mapper over a type with every kind of field it maps.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Json.h"

namespace {

struct Leaf {
    std::string Name;
    int Count = 0;
    unsigned Flags = 0;
    std::int64_t Big = 0;
    std::uint8_t Small = 0;
    bool On = false;
    float Scale = 0;
    double Exact = 0;
};

struct Tree {
    std::vector<Leaf> Items;
    std::optional<Leaf> Extra;
    std::vector<std::vector<int>> Grid;
    std::optional<std::string> Note;
};

}  // namespace

template <>
struct engine::JsonFields<Leaf> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("Name", &Leaf::Name), engine::Field("Count", &Leaf::Count),
                        engine::Field("Flags", &Leaf::Flags), engine::Field("Big", &Leaf::Big),
                        engine::Field("Small", &Leaf::Small), engine::Field("On", &Leaf::On),
                        engine::Field("Scale", &Leaf::Scale), engine::Field("Exact", &Leaf::Exact));
};
template <>
struct engine::JsonFields<Tree> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("Items", &Tree::Items), engine::Field("Extra", &Tree::Extra),
                        engine::Field("Grid", &Tree::Grid), engine::Field("Note", &Tree::Note));
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)engine::FromJsonText<Tree>(text);
    } catch (const engine::JsonError&) {
        // malformed or ill-fitting text is refused with a JsonError; anything else escapes and crashes
    }
    return 0;
}
