/*
 * Checks the XML helpers built on pugixml. LoadXml fills a document and returns an error text that
 * is empty on success, so the tests compare strings and expect no exception. The view functions
 * then turn a node of the loaded document back into markup or plain text.
 */
#include "engine/net/Xml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlTest, WellFormedDocumentsLoad) {
    // The fourth text opens with the three bytes of a UTF-8 byte order mark, which must not count
    // as text outside the root.
    for (const char* text : {"<a/>", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a><b>x</b></a>\n",
                             "<!-- note --><a/>", "\xEF\xBB\xBF<a/>", "  <a>  </a>  "}) {
        SCOPED_TRACE(text);
        pugi::xml_document doc;
        EXPECT_EQ(engine::LoadXml(doc, text), "");
        EXPECT_STREQ(doc.document_element().name(), "a");
    }
}

TEST(XmlTest, MalformedDocumentsSayWhy) {
    struct Case {
        const char* text;
        const char* starts;
    };
    for (const Case& c :
         {Case{"", "no root element"}, Case{"just text", "text outside the root element"},
          Case{"<a/>junk", "text outside the root element"}, Case{"<a/><b/>", "more than one root element"},
          Case{"<a>", "Start-end tags mismatch"}, Case{"<a></b>", "Start-end tags mismatch"},
          Case{"<a x=1/>", "Error parsing"}, Case{"<?xml version=\"1.0\"?>", "no root element"}}) {
        SCOPED_TRACE(c.text);
        pugi::xml_document doc;
        const std::string error = engine::LoadXml(doc, c.text);
        // Only the beginning is compared, so a message may go on with further detail.
        EXPECT_TRUE(error.starts_with(c.starts)) << error;
    }
}

TEST(XmlTest, NodeViews) {
    pugi::xml_document doc;
    ASSERT_EQ(engine::LoadXml(doc, "<app><name lang=\"en\">Ninja <b>Go</b><![CDATA[!]]></name></app>"), "");
    const pugi::xml_node name = doc.child("app").child("name");
    EXPECT_EQ(engine::OuterXml(name), "<name lang=\"en\">Ninja <b>Go</b><![CDATA[!]]></name>");
    EXPECT_EQ(engine::InnerXml(name), "Ninja <b>Go</b><![CDATA[!]]>");
    // Text and CDATA are joined in document order through nested elements: "Ninja ", "Go" and "!".
    EXPECT_EQ(engine::InnerText(name), "Ninja Go!");
    EXPECT_EQ(engine::InnerText(doc.child("app")), "Ninja Go!");
}

TEST(XmlTest, EntitiesAreNotExpanded) {
    pugi::xml_document doc;
    ASSERT_EQ(engine::LoadXml(doc, "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;&amp;</a>"),
              "");
    // The declared entity stays as written and its file is not read, while the predefined &amp;
    // still becomes a plain ampersand.
    EXPECT_EQ(engine::InnerText(doc.child("a")), "&e;&");
}

}  // namespace
