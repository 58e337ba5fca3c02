#pragma once

// XML reading on pugixml, with the few views of a node that documents from the outside are matched by.

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace engine {

/// Reads UTF-8 text into `doc`. Returns an empty string for a well-formed document, else what is wrong
/// and where (a byte offset). Beyond pugixml's own checks a document must have exactly one root element
/// and no text outside it. Entities are never fetched or expanded beyond the five built-in ones.
std::string LoadXml(pugi::xml_document& doc, std::string_view text);

/// The node as markup, its own tags included ("<name>ninja</name>").
std::string OuterXml(const pugi::xml_node& node);
/// The markup of the node's children, without its own tags.
std::string InnerXml(const pugi::xml_node& node);
/// Every piece of text below the node (text and CDATA), joined in document order.
std::string InnerText(const pugi::xml_node& node);

}  // namespace engine
