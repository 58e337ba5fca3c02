/*
 * Loads XML text under stricter rules than pugixml's own and gives back nodes as markup or as
 * plain text. LoadXml reports failure through its returned string, so an empty result means the
 * document can be used. The other functions read a node and leave it unchanged.
 */
#include "engine/net/Xml.h"

#include <sstream>

namespace engine {
namespace {

// Raw format adds no indentation or line breaks, so the markup of neighbouring nodes joins with
// nothing in between.
constexpr unsigned kPrintFlags = pugi::format_raw | pugi::format_no_declaration;

}  // namespace

std::string LoadXml(pugi::xml_document& doc, std::string_view text) {
    // As a fragment, so that stray top-level text stays visible to the checks below instead of being
    // dropped.
    const pugi::xml_parse_result r = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!r) {
        return std::string(r.description()) + " at offset " + std::to_string(r.offset);
    }
    // Fragment parsing accepts zero or several top-level elements, so they are counted here:
    // "<a/><b/>" parses but gives 2 and is refused.
    int roots = 0;
    for (const pugi::xml_node& n : doc.children()) {
        switch (n.type()) {
            case pugi::node_element:
                ++roots;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                return "text outside the root element";
            default:
                break;
        }
    }
    if (roots == 0) {
        return "no root element";
    }
    if (roots > 1) {
        return "more than one root element";
    }
    return {};
}

std::string OuterXml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", kPrintFlags);
    return out.str();
}

std::string InnerXml(const pugi::xml_node& node) {
    std::ostringstream out;
    for (const pugi::xml_node& child : node.children()) {
        child.print(out, "", kPrintFlags);
    }
    return out.str();
}

std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    struct Collect : pugi::xml_tree_walker {
        std::string* text;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                *text += n.value();
            }
            // Returning false would end the walk at this node.
            return true;
        }
    } walker;
    walker.text = &out;
    // traverse visits what lies below its start and not the start itself, so a text node has to
    // answer with its own value.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
        return node.value();
    }
    pugi::xml_node start = node;  // a handle; traverse is not const
    start.traverse(walker);
    return out;
}

}  // namespace engine
