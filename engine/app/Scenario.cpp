/*
 * Reads scenario text into a list of commands, and holds the two helpers that write keys and
 * arguments in the same form. ParseScenario takes the text line by line: ValidUtf8 checks the
 * bytes, Tokenize cuts the words, and ParseLine picks the command by its first word and reads the
 * arguments through a LineReader. Problems travel up as plain strings, empty for none, and only
 * ParseScenario puts the file and line number in front. The first problem ends the parse and
 * leaves no commands. LoadScenario adds reading from disk.
 */
#include "engine/app/Scenario.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// The text has its quotes and escapes resolved; the offsets point at the word as written, so that
// LineReader::Rest can cut the raw line.
struct Token {
    std::string text;
    bool quoted = false;
    size_t begin = 0;  // offsets in the line, quotes included
    size_t end = 0;
};

/// Splits a line into words; `#` outside quotes ends the line. A word that starts with a double quote
/// runs to the closing quote; inside it \" and \\ stand for " and \.
std::string Tokenize(std::string_view line, std::vector<Token>& out) {
    size_t i = 0;
    while (i < line.size()) {
        if (IsAsciiSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                // A backslash before anything else stays as it is: "a\b" keeps its backslash,
                // while "a\"b" gives a"b.
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (c == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    t.text += c;
                    ++i;
                }
            }
            // The end of the line came first; a quoted word cannot run on to the next line.
            if (!closed) {
                return "a quote is not closed";
            }
            // "Big Door"x is refused rather than split into two words, but a comment may follow
            // the quote directly.
            if (i < line.size() && !IsAsciiSpace(line[i]) && line[i] != '#') {
                return "text right after a closing quote";
            }
        } else {
            // A quote inside a bare word is an ordinary character, since only a leading one opens
            // a quoted word. A `#` ends the word even with no space before it.
            while (i < line.size() && !IsAsciiSpace(line[i]) && line[i] != '#') {
                t.text += line[i];
                ++i;
            }
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return {};
}

// Checks that each lead byte is followed by as many continuation bytes (10xxxxxx) as it announces.
// For the bytes C3 A9 the lead gives extra = 1, A9 passes, and i moves on by 2.
bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra = c < 0x80             ? 0
                       : (c & 0xE0) == 0xC0 ? 1
                       : (c & 0xF0) == 0xE0 ? 2
                       : (c & 0xF8) == 0xF0 ? 3
                                            : 4;
        // 4 marks a byte that cannot start a character: a stray continuation byte, or one from F8
        // up.
        if (extra == 4) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Leaves `out` as it was when the text is no number. The trim lets a point be written with a space
// after the comma, as in `press @1, 2`; the drags cut their arguments at spaces, so there it must
// be `@1,2`.
bool ParseFloat(std::string_view text, float& out) {
    const std::optional<float> f = ParseNumber<float>(Trim(text));
    out = f.value_or(out);
    return f.has_value();
}

// A negative number has already been written to `out` when this returns false, so callers must
// give up on the command. NaN compares false and is refused as well.
bool ParseSeconds(std::string_view text, double& out) {
    const std::optional<double> s = ParseNumber<double>(text);
    out = s.value_or(out);
    return s && *s >= 0;
}

bool ParseCount(std::string_view text, long long& out) {
    const std::optional<long long> n = ParseNumber<long long>(text);
    out = n.value_or(out);
    return n && *n >= 0;
}

/// "x,y" to a point.
bool ParsePair(std::string_view text, Vec2& out) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    // Splits at the first comma. If only the second half fails, `out.x` is already set, so the
    // point counts only when this returns true.
    return ParseFloat(text.substr(0, comma), out.x) && ParseFloat(text.substr(comma + 1), out.y);
}

/// Reads one line's words and hands out arguments; remembers the first problem.
class LineReader {
public:
    // Keeps a view of the line, not a copy: the text it was cut from must outlive the reader.
    LineReader(std::string_view line, std::vector<Token> tokens) : line_(line), tokens_(std::move(tokens)) {}

    size_t size() const { return tokens_.size(); }
    const Token& at(size_t i) const { return tokens_[i]; }

    /// Everything from word `i` to the end of the line, as written (or the word itself when quoted).
    /// False, with `error` set, when a quoted word is followed by more text.
    bool Rest(size_t i, std::string& out, bool& quoted, std::string& error) const {
        // A missing argument is no error here; it comes back empty, and the caller decides whether
        // that is allowed.
        if (i >= tokens_.size()) {
            out.clear();
            quoted = false;
            return true;
        }
        if (tokens_[i].quoted) {
            if (i + 1 < tokens_.size()) {
                error = fmt::format("unexpected '{}' after the quoted argument", tokens_[i + 1].text);
                return false;
            }
            out = tokens_[i].text;
            quoted = true;
            return true;
        }
        // Cutting the raw line keeps the spaces between words as written and leaves out a trailing
        // comment. `scene Main  Menu # first` gives "Main  Menu" with both spaces. Quotes around a
        // later word stay in the text.
        out = std::string(line_.substr(tokens_[i].begin, tokens_.back().end - tokens_[i].begin));
        quoted = false;
        return true;
    }

private:
    std::string_view line_;
    std::vector<Token> tokens_;
};

// Order matters here. Empty text is refused first, even when quoted, and a quoted word is then an
// object name whatever it starts with. So `press "@home"` looks for an object called @home, while
// `press @3,4` is the world point (3, 4).
bool ParseTarget(const std::string& text, bool quoted, ScenarioTarget& out, std::string& error) {
    out = {};
    if (text.empty()) {
        error = "a target is missing (an object name, @x,y or screen:x,y)";
        return false;
    }
    if (quoted) {
        out.object = text;
        return true;
    }
    if (text.starts_with('@')) {
        out.kind = ScenarioTarget::Kind::World;
        if (!ParsePair(std::string_view(text).substr(1), out.point)) {
            error = fmt::format("'{}' is not a world point @x,y", text);
            return false;
        }
        return true;
    }
    constexpr std::string_view kScreen = "screen:";
    if (text.starts_with(kScreen)) {
        out.kind = ScenarioTarget::Kind::Screen;
        if (!ParsePair(std::string_view(text).substr(kScreen.size()), out.point)) {
            error = fmt::format("'{}' is not a screen point screen:x,y", text);
            return false;
        }
        return true;
    }
    out.object = text;
    return true;
}

/// Parses one non-empty line into `cmd`; returns the problem, empty when fine.
std::string ParseLine(const LineReader& r, ScenarioCommand& cmd) {
    using Op = ScenarioCommand::Op;
    // A reference into the reader's words, so `r` must stay alive while it is used.
    const std::string& word = r.at(0).text;
    std::string error;
    std::string rest;
    bool quoted = false;

    // Commands whose one argument runs to the end of the line.
    auto restFrom = [&](size_t i, const char* what) -> bool {
        if (!r.Rest(i, rest, quoted, error)) {
            return false;
        }
        // With a null `what` the argument is optional. Otherwise an empty pair of quotes counts as
        // missing, just as no word at all does.
        if (rest.empty() && what != nullptr) {
            error = fmt::format("{} needs {}", word, what);
            return false;
        }
        return true;
    };

    // Quotes mark arguments, so a quoted first word is refused even if it spells a command.
    if (r.at(0).quoted) {
        return fmt::format("a line starts with a command, not '\"{}\"'", word);
    }
    if (word == "scene") {
        cmd.op = Op::Scene;
        if (!restFrom(1, "a scene name")) {
            return error;
        }
        cmd.text = rest;
    } else if (word == "wait") {
        cmd.op = Op::Wait;
        if (!restFrom(1, "a number of seconds")) {
            return error;
        }
        if (!ParseSeconds(rest, cmd.seconds)) {
            return fmt::format("wait needs seconds (0 or more), got '{}'", rest);
        }
    } else if (word == "frames") {
        cmd.op = Op::Frames;
        if (!restFrom(1, "a number of frames")) {
            return error;
        }
        if (!ParseCount(rest, cmd.frames)) {
            return fmt::format("frames needs a whole number (0 or more), got '{}'", rest);
        }
    } else if (word == "press" || word == "move" || word == "tap" || word == "release") {
        cmd.op = word == "press"  ? Op::Press
                 : word == "move" ? Op::Move
                 : word == "tap"  ? Op::Tap
                                  : Op::Release;
        // The argument runs to the end of the line, so `tap Play Button` needs no quotes. Only
        // `release` may go without a target.
        if (!restFrom(1, cmd.op == Op::Release ? nullptr : "a target")) {
            return error;
        }
        // The target stays unset, which tells the runner to release wherever the pointer was last.
        if (cmd.op == Op::Release && rest.empty()) {
            return {};
        }
        ScenarioTarget t;
        if (!ParseTarget(rest, quoted, t, error)) {
            return error;
        }
        cmd.target = t;
    } else if (word == "drag") {
        cmd.op = Op::Drag;
        // The command word counts too, so 4 means three arguments. Each is a single word here, as
        // the reader could not tell where an unquoted name with spaces ends.
        if (r.size() != 4) {
            return "drag needs FROM TO SECONDS (quote names with spaces)";
        }
        ScenarioTarget from;
        ScenarioTarget to;
        if (!ParseTarget(r.at(1).text, r.at(1).quoted, from, error) ||
            !ParseTarget(r.at(2).text, r.at(2).quoted, to, error)) {
            return error;
        }
        if (!ParseSeconds(r.at(3).text, cmd.seconds)) {
            return fmt::format("drag needs seconds (0 or more) last, got '{}'", r.at(3).text);
        }
        cmd.target = from;
        cmd.to = to;
    } else if (word == "drag-path") {
        cmd.op = Op::DragPath;
        // At least four words guarantee two points in `path`; the runner takes the first one
        // without checking for an empty list.
        if (r.size() < 4) {
            return "drag-path needs SECONDS and two points or more (quote names with spaces)";
        }
        if (!ParseSeconds(r.at(1).text, cmd.seconds)) {
            return fmt::format("drag-path needs seconds (0 or more) first, got '{}'", r.at(1).text);
        }
        for (size_t i = 2; i < r.size(); ++i) {
            ScenarioTarget t;
            if (!ParseTarget(r.at(i).text, r.at(i).quoted, t, error)) {
                return error;
            }
            cmd.path.push_back(std::move(t));
        }
    } else if (word == "drag-circle") {
        cmd.op = Op::DragCircle;
        if (r.size() != 5) {
            return "drag-circle needs CENTER RADIUS TURNS SECONDS (quote names with spaces)";
        }
        ScenarioTarget centre;
        if (!ParseTarget(r.at(1).text, r.at(1).quoted, centre, error)) {
            return error;
        }
        if (!ParseFloat(r.at(2).text, cmd.radius) || cmd.radius < 0) {
            return fmt::format("drag-circle needs a radius (world units, 0 or more), got '{}'", r.at(2).text);
        }
        // Any sign is fine here, since the sign gives the direction of the circle, whereas a
        // negative radius is refused above.
        if (!ParseFloat(r.at(3).text, cmd.turns)) {
            return fmt::format("drag-circle needs a number of turns, got '{}'", r.at(3).text);
        }
        if (!ParseSeconds(r.at(4).text, cmd.seconds)) {
            return fmt::format("drag-circle needs seconds (0 or more) last, got '{}'", r.at(4).text);
        }
        cmd.target = centre;
    } else if (word == "key") {
        cmd.op = Op::Key;
        if (!restFrom(1, "a key (back, a)")) {
            return error;
        }
        // Lower case is used for the comparison only, so `key BACK` works and an error still shows
        // the word as typed. These names must stay the ones KeyName returns, or a recording would
        // not read back.
        std::string k = ToLowerAscii(rest);
        if (k == "back") {
            cmd.key = Key::Back;
        } else if (k == "a") {
            cmd.key = Key::A;
        } else if (k == "fullscreen") {
            cmd.key = Key::Fullscreen;
        } else {
            return fmt::format("unknown key '{}' (back, a, fullscreen)", rest);
        }
    } else if (word == "screenshot") {
        cmd.op = Op::Screenshot;
        if (!restFrom(1, "a file name")) {
            return error;
        }
        cmd.text = rest;
    } else if (word == "store") {
        cmd.op = Op::Store;
        // The equals sign has to stand alone and unquoted: `store coins = 5` is four words, `store
        // coins=5` only two and refused. An empty value is written as "", which still counts as a
        // word.
        if (r.size() < 4 || r.at(2).text != "=" || r.at(2).quoted) {
            return "store needs KEY = VALUE";
        }
        cmd.text = r.at(1).text;
        // The value runs to the end of the line, so `store title = Big Red Ball` keeps all three
        // words; the key is one word unless quoted.
        if (!r.Rest(3, rest, quoted, error)) {
            return error;
        }
        cmd.value = rest;
    } else if (word == "until") {
        cmd.op = Op::Until;
        // Left empty when the word is missing, so that a bare `until` falls into the error below.
        const std::string what = r.size() >= 2 ? r.at(1).text : std::string();
        if (what != "scene" && what != "active" && what != "inactive" && what != "missing") {
            return "until needs what to wait for: scene, active, inactive or missing";
        }
        // `until` borrows the op of the matching expectation, so ScenarioRunner::Mismatch can
        // judge both.
        cmd.check = what == "scene"      ? Op::ExpectScene
                    : what == "active"   ? Op::ExpectActive
                    : what == "inactive" ? Op::ExpectInactive
                                         : Op::ExpectMissing;
        if (!r.Rest(2, rest, quoted, error)) {
            return error;
        }
        if (rest.empty()) {
            return fmt::format("until {} needs {}", what, what == "scene" ? "a scene name" : "an object");
        }
        cmd.text = rest;
    } else if (word == "expect") {
        if (r.size() < 2) {
            return "expect needs what to check: scene, active, inactive, missing, stored, log, no-log or "
                   "no-missing-art";
        }
        const std::string& what = r.at(1).text;
        if (what == "scene" || what == "active" || what == "inactive" || what == "missing" || what == "log" ||
            what == "no-log") {
            cmd.op = what == "scene"      ? Op::ExpectScene
                     : what == "active"   ? Op::ExpectActive
                     : what == "inactive" ? Op::ExpectInactive
                     : what == "missing"  ? Op::ExpectMissing
                     : what == "log"      ? Op::ExpectLog
                                          : Op::ExpectNoLog;
            const char* need = what == "scene"                     ? "a scene name"
                               : what == "log" || what == "no-log" ? "the text to look for"
                                                                   : "an object";
            if (!r.Rest(2, rest, quoted, error)) {
                return error;
            }
            if (rest.empty()) {
                // An empty text must not get through for `log` and `no-log`: it would be found in
                // any line.
                return fmt::format("expect {} needs {}", what, need);
            }
            cmd.text = rest;
        } else if (what == "stored") {
            cmd.op = Op::ExpectStored;
            // Five words with `expect` and `stored` counted in: `expect stored coins = 5`.
            if (r.size() < 5 || r.at(3).text != "=" || r.at(3).quoted) {
                return "expect stored needs KEY = VALUE";
            }
            cmd.text = r.at(2).text;
            if (!r.Rest(4, rest, quoted, error)) {
                return error;
            }
            cmd.value = rest;
        } else if (what == "no-missing-art") {
            cmd.op = Op::ExpectNoMissingArt;
            if (r.size() > 2) {
                return fmt::format("expect no-missing-art takes nothing more, got '{}'", r.at(2).text);
            }
        } else {
            return fmt::format(
                "unknown expectation '{}' (scene, active, inactive, missing, stored, log, no-log, "
                "no-missing-art)",
                what);
        }
    } else {
        return fmt::format("unknown command '{}'", word);
    }
    return {};
}

}  // namespace

// Comments and blank lines leave no command behind, so a `scene` line below the head comments of a
// recording still counts as leading.
std::string Scenario::LeadingScene() const {
    return !commands.empty() && commands.front().op == ScenarioCommand::Op::Scene ? commands.front().text
                                                                                  : std::string();
}

// On failure the result holds the file name and the error but no commands, so a scenario with a
// mistake in its last line does not play its first ones.
ScenarioParse ParseScenario(std::string_view text, std::string file) {
    ScenarioParse result;
    result.scenario.file = std::move(file);
    // The UTF-8 byte order mark some editors write would otherwise stick to the first word and
    // make it an unknown command.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        size_t nl = text.find('\n');
        // With no newline left, `nl` is npos and the view takes the whole rest, so the last line
        // needs no line end.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Captures by reference, so the message cites the line being read at the time of the call.
        auto fail = [&](const std::string& what) {
            result.error = fmt::format("{}:{}: {}", result.scenario.file, lineNo, what);
            result.scenario.commands.clear();
            return result;
        };
        if (!ValidUtf8(line)) {
            return fail("the line is not valid UTF-8 (save the file as UTF-8)");
        }
        std::vector<Token> tokens;
        if (std::string err = Tokenize(line, tokens); !err.empty()) {
            return fail(err);
        }
        // Blank and comment lines are skipped but have been counted, which keeps the numbers in
        // messages equal to those an editor shows.
        if (tokens.empty()) {
            continue;
        }
        ScenarioCommand cmd;
        cmd.line = lineNo;
        if (std::string err = ParseLine(LineReader(line, std::move(tokens)), cmd); !err.empty()) {
            return fail(err);
        }
        result.scenario.commands.push_back(std::move(cmd));
    }
    return result;
}

ScenarioParse LoadScenario(const std::filesystem::path& file) {
    auto refuse = [&file](std::string_view why) {
        ScenarioParse result;
        result.scenario.file = file.string();
        result.error = fmt::format("{}: {}", file.string(), why);
        return result;
    };
    // With an error code the check does not throw. If it fails it answers false, and opening the
    // file below decides.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        // A folder opens as a stream that reads nothing, which would play as an empty scenario.
        return refuse("is a folder, not a scenario file");
    }
    // Binary mode passes the bytes on unchanged for the UTF-8 check.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return refuse("cannot read the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return refuse("cannot read the file");
    }
    return ParseScenario(text.str(), file.string());
}

std::string_view KeyName(Key key) {
    switch (key) {
        case Key::A:
            return "a";
        case Key::Back:
            return "back";
        case Key::Fullscreen:
            return "fullscreen";
    }
    // Reached only by a value outside the enum. The cases have no default, so a compiler can warn
    // when a new key is not handled.
    return "?";
}

// The inverse of Tokenize for one word. `Menu` stays bare, `Main Menu` becomes "Main Menu", and
// empty text becomes "" so that it still counts as a word. A quote further inside needs no quoting
// by itself, because Tokenize looks for one only at the start.
std::string QuoteArgument(std::string_view text) {
    bool bare = !text.empty() && text.front() != '"';
    for (char c : text) {
        if (IsAsciiSpace(c) || c == '#') {
            bare = false;
        }
    }
    if (bare) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        // The two characters Tokenize unescapes inside quotes. In a bare word a backslash is read
        // back as it stands and must not be doubled.
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace engine
