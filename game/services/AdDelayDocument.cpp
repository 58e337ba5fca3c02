/*
 * Reads two XML layouts that give a text per app and platform, and interprets such texts.
 * ReadAdDelayDocument starts at every platform element, climbs to its entry, skips what is
 * incomplete and returns a load error in the result. ReadOldAdDelayDocument starts at every app
 * element and throws instead. Both hand the text back unjudged; IsHideVerdict and ParseAdDelayDate
 * tell what it means.
 */
#include "game/services/AdDelayDocument.h"

#include <cstring>
#include <ctime>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/net/Xml.h"

namespace {

/// Every element named `name`, in document order.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_document& doc, const char* name) {
    // The nodes are only handles into `doc`, so the result must not outlive the document.
    std::vector<pugi::xml_node> out;
    struct Walker : pugi::xml_tree_walker {
        const char* name;
        std::vector<pugi::xml_node>* out;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) {
                out->push_back(n);
            }
            // Returning false would end the whole walk; true goes on, also into the children of a
            // match.
            return true;
        }
    } walker;
    walker.name = name;
    walker.out = &out;
    pugi::xml_node root = doc;  // a handle; traverse is not const
    root.traverse(walker);
    return out;
}

/// The first child element named `name`, or an empty node.
pugi::xml_node FirstChildElement(const pugi::xml_node& parent, const char* name) {
    for (const pugi::xml_node& c : parent.children()) {
        if (c.type() == pugi::node_element && std::strcmp(c.name(), name) == 0) {
            return c;
        }
    }
    return {};
}

// --- date reading ----------------------------------------------------------------------------------

struct Cursor {
    std::string_view s;
    size_t at = 0;

    bool done() const { return at >= s.size(); }
    // Moves past the token only on a match, so a failed try can be followed by another at the same
    // place.
    bool Eat(std::string_view token) {
        if (s.substr(at).starts_with(token)) {
            at += token.size();
            return true;
        }
        return false;
    }
    /// `min` to `max` decimal digits.
    std::optional<int> Number(size_t min, size_t max) {
        // Takes as many digits as it can up to `max` and moves only on success. With a maximum of
        // 2, "123" gives 12 and leaves the 3 for the next step to reject.
        size_t n = 0;
        int value = 0;
        while (n < max && at + n < s.size() && s[at + n] >= '0' && s[at + n] <= '9') {
            value = value * 10 + (s[at + n] - '0');
            ++n;
        }
        if (n < min) {
            return std::nullopt;
        }
        at += n;
        return value;
    }
};

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; ParseAdDelayDate checks that first.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

AdDelayReading ReadAdDelayDocument(std::string_view xml, std::string_view appName,
                                   std::string_view platformName) {
    AdDelayReading reading;
    pugi::xml_document doc;
    reading.error = engine::LoadXml(doc, xml);
    if (!reading.wellFormed()) {
        return reading;
    }
    const std::string app = engine::ToLowerAscii(appName);
    for (const pugi::xml_node& platform : ElementsNamed(doc, "platform")) {
        // The entry is two levels above the platform. Where the tree is too shallow this is the
        // document or an empty node, and the type check drops it.
        const pugi::xml_node entry = platform.parent().parent();
        if (entry.type() != pugi::node_element) {
            continue;
        }
        const pugi::xml_node name = FirstChildElement(entry, "name");
        const pugi::xml_attribute platformAttr = platform.attribute("name");
        if (!name || !platformAttr) {
            continue;
        }
        // The app name is looked for as a part of the name element's whole markup. Only the wanted
        // name is lower-cased, so the document's spelling has to be lower case to match. The
        // platform has to be equal, case included.
        if (engine::OuterXml(name).find(app) == std::string::npos || platformName != platformAttr.value()) {
            continue;
        }
        reading.verdicts.push_back({platformAttr.value(), engine::InnerText(platform)});
    }
    return reading;
}

std::vector<OldAdDelayEntry> ReadOldAdDelayDocument(std::string_view xml, std::string_view appName) {
    pugi::xml_document doc;
    if (std::string error = engine::LoadXml(doc, xml); !error.empty()) {
        throw std::runtime_error("XML: " + error);
    }
    std::vector<OldAdDelayEntry> entries;
    for (const pugi::xml_node& app : ElementsNamed(doc, "app")) {
        const pugi::xml_node name = FirstChildElement(app, "name");
        // A missing name fails the whole document, even for an app that isn't wanted; the platform
        // checks below apply only to matching apps.
        if (!name) {
            throw std::runtime_error("an app element has no name");
        }
        if (engine::InnerXml(name).find(appName) == std::string::npos) {
            continue;
        }
        // This layout's element is spelled `plaform`, unlike the one ReadAdDelayDocument looks
        // for, and only the first such child is read.
        const pugi::xml_node platform = FirstChildElement(app, "plaform");
        if (!platform) {
            throw std::runtime_error("an app element has no plaform");
        }
        const pugi::xml_attribute platformAttr = platform.attribute("name");
        if (!platformAttr) {
            throw std::runtime_error("a plaform element has no name");
        }
        entries.push_back({platformAttr.value(), engine::InnerText(platform)});
    }
    return entries;
}

bool IsHideVerdict(std::string_view text) {
    // Case doesn't matter, but the whole text has to match; nothing is trimmed here.
    return engine::ToLowerAscii(text) == "hide";
}

std::optional<double> ParseAdDelayDate(std::string_view text) {
    Cursor c{engine::Trim(text)};
    const std::optional<int> year = c.Number(4, 4);
    if (!year) {
        return std::nullopt;
    }
    const bool chinese = c.Eat("年");
    char sep = 0;
    if (!chinese) {
        if (c.done() || (c.s[c.at] != '-' && c.s[c.at] != '/' && c.s[c.at] != '.')) {
            return std::nullopt;
        }
        // Remembered so that the second separator has to be the same one: a dash followed by a
        // slash is refused.
        sep = c.s[c.at++];
    }
    const std::optional<int> month = c.Number(1, 2);
    if (!month || (chinese ? !c.Eat("月") : !c.Eat(std::string_view(&sep, 1)))) {
        return std::nullopt;
    }
    const std::optional<int> day = c.Number(1, 2);
    if (!day || (chinese && !c.Eat("日"))) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!c.done()) {
        // A time needs a space or a T before it, also after the Chinese form.
        if (!c.Eat(" ") && !c.Eat("T")) {
            return std::nullopt;
        }
        while (c.Eat(" ")) {
        }
        const std::optional<int> h = c.Number(1, 2);
        const bool colon = h && c.Eat(":");
        // Hours may have one digit but minutes need two: "8:05" is read, "8:5" is not. Seconds may
        // be left out.
        const std::optional<int> m = colon ? c.Number(2, 2) : std::nullopt;
        if (!m) {
            return std::nullopt;
        }
        hour = *h;
        minute = *m;
        if (c.Eat(":")) {
            const std::optional<int> s = c.Number(2, 2);
            if (!s) {
                return std::nullopt;
            }
            second = *s;
        }
        if (!c.done()) {
            return std::nullopt;
        }
    }
    // mktime would quietly roll an impossible date over, April 31 into May 1, so it is refused
    // here. The month is tested before DaysIn uses it.
    if (*month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year = *year - 1900;
    tm.tm_mon = *month - 1;
    tm.tm_mday = *day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the local rules decide
    const std::time_t t = std::mktime(&tm);
    // mktime reports failure as -1, so the second just before the epoch can't be told from an
    // error and gives no date either.
    if (t == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<double>(t);
}
