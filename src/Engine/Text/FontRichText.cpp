/*
 * Turns marked-up UTF-8 into styled spans in passes over one token list. Tokenize cuts the decoded
 * text into literal runs and well-formed tags, Match links each closing tag to its opening, and
 * ParseRichText walks the tokens with a list of the openings in effect. Pairing comes before
 * styling because an opening counts only if a later closing matches it, which is unknown when the
 * opening is read. Tokens refer to each other by index, so the list must keep its order and size
 * once Match has run. SplitLines then cuts finished spans into lines.
 */
#include "Engine/Text/FontRichText.h"

#include <algorithm>
#include <charconv>

#include "Engine/Text/FontText.h"

namespace Engine::text {
namespace {
// Upper limit for N in <size=N>; a tag with a larger number is kept as literal text rather than
// clamped.
constexpr int kMaxSize = 10000;

enum class Kind { Text, Bold, Italic, Size, Color, Break };

// One piece of the input: a literal run, a line break or a tag. size and color are filled for
// opening tags only, so a closing tag reaches its opening through partner.
struct Token {
    Kind kind = Kind::Text;
    bool closing = false;
    std::u32string source;  // the text as written, shown when the tag stays literal
    int size = 0;
    Color color;
    bool matched = false;
    // Index of the opening tag in the token list, meaningful only on a closing tag with matched
    // set.
    size_t partner = 0;
};

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
// Names are compared exactly, so "Red" is not found. Note that "green" is the half-bright 0x008000
// and "lime" the full 0x00FF00.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xFFA500},
    {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},  {"teal", 0x008080},
    {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

// One character outside ASCII rejects the whole string, which lets tag names and numbers be
// compared as plain bytes.
std::optional<std::string> Ascii(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c >= 0x80) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Strips one pair of quotes only if both ends carry the same one: "red" in double quotes gives
// red, while a lone or mismatched quote stays and makes the value fail to parse.
std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The tag between '<' and '>', or nothing when it is not one of ours.
std::optional<Token> ReadTag(std::u32string_view inner) {
    auto ascii = Ascii(inner);
    if (!ascii) return std::nullopt;
    // This is a view into ascii, which has to stay alive until the tag has been read.
    std::string_view s = *ascii;
    Token t;
    t.closing = !s.empty() && s.front() == '/';
    if (t.closing) s.remove_prefix(1);
    if (s == "b") {
        t.kind = Kind::Bold;
    } else if (s == "i") {
        t.kind = Kind::Italic;
    } else if (!t.closing && (s == "br" || s == "br/" || s == "br /")) {
        t.kind = Kind::Break;
    } else if (t.closing && (s == "size" || s == "color")) {
        t.kind = s == "size" ? Kind::Size : Kind::Color;
    } else if (!t.closing && s.starts_with("size=")) {
        std::string_view v = Unquoted(s.substr(5));
        // from_chars accepts neither a leading space nor a plus sign, and the end check refuses
        // leftovers, so "150" passes while "12px", "+5" and "0" make the tag literal.
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), t.size);
        if (v.empty() || ec != std::errc() || end != v.data() + v.size() || t.size < 1 || t.size > kMaxSize)
            return std::nullopt;
        t.kind = Kind::Size;
    } else if (!t.closing && s.starts_with("color=")) {
        auto c = ParseColor(Unquoted(s.substr(6)));
        if (!c) return std::nullopt;
        t.kind = Kind::Color;
        t.color = *c;
    } else {
        return std::nullopt;
    }
    return t;
}

std::vector<Token> Tokenize(std::u32string_view s) {
    std::vector<Token> tokens;
    auto literal = [&tokens](std::u32string_view text) {
        if (tokens.empty() || tokens.back().kind != Kind::Text) tokens.push_back(Token{});
        tokens.back().source.append(text);
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == U'<') {
            size_t close = s.find(U'>', i + 1);
            size_t reopen = s.find(U'<', i + 1);
            // A '<' that meets another '<' before any '>' cannot start a tag. In "a < b <i>" the
            // first '<' becomes text and the scan still finds <i>.
            if (close != std::u32string_view::npos &&
                (reopen == std::u32string_view::npos || reopen > close)) {
                if (auto tag = ReadTag(s.substr(i + 1, close - i - 1))) {
                    tag->source = s.substr(i, close - i + 1);
                    tokens.push_back(std::move(*tag));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' or the ordinary character itself is consumed, so a tag further inside a
        // rejected one can still be recognised.
        literal(s.substr(i, 1));
        ++i;
    }
    return tokens;
}

// Pairs each closing tag with the latest unpaired opening of its kind; the rest stay literal.
void Match(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Kind::Text || t.kind == Kind::Break) continue;
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        // The search runs backwards and skips openings of other kinds, so tags may overlap: in
        // "<b>x<i>y</b>z</i>" x is bold, y bold and italic, z italic.
        auto it =
            std::find_if(open.rbegin(), open.rend(), [&](size_t o) { return tokens[o].kind == t.kind; });
        if (it == open.rend()) continue;
        size_t o = *it;
        // base() of a reverse iterator points one element past it, so stepping on once first gives
        // the forward iterator of the same opening.
        open.erase(std::next(it).base());
        t.matched = tokens[o].matched = true;
        t.partner = o;
    }
}
}  // namespace

std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        uint8_t c[4] = {0, 0, 0, 255};
        // Each step reads two hex digits after the '#': "#FF8000" runs k = 0, 2, 4 into 255, 128,
        // 0 and leaves the preset alpha of 255, while nine characters add k = 6, the alpha.
        for (size_t k = 0; k + 1 < v.size(); k += 2) {
            const char* first = v.data() + k + 1;
            auto [end, ec] = std::from_chars(first, first + 2, c[k / 2], 16);
            if (ec != std::errc() || end != first + 2) return std::nullopt;
        }
        return Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    }
    for (const NamedColor& n : kNamedColors)
        if (n.name == v)
            return Color{((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f,
                         (n.rgb & 0xFF) / 255.0f, 1};
    return std::nullopt;
}

std::vector<RichSpan> ParseRichText(std::string_view utf8) {
    std::vector<Token> tokens = Tokenize(DecodeUtf8(utf8));
    Match(tokens);
    std::vector<size_t> active;  // matched openings in effect, outermost first
    std::vector<RichSpan> spans;
    auto style = [&]() {
        RichSpan s;
        // Later entries overwrite earlier ones, so the innermost size and colour win, and the
        // outer value returns once the inner tag closes: 50, 200, 50 for a, b, c in
        // "<size=50>a<size=200>b</size>c</size>".
        for (size_t a : active) {
            const Token& t = tokens[a];
            if (t.kind == Kind::Bold) s.bold = true;
            if (t.kind == Kind::Italic) s.italic = true;
            if (t.kind == Kind::Size) s.size = t.size;
            if (t.kind == Kind::Color) s.color = t.color;
        }
        return s;
    };
    auto append = [&](std::u32string_view text) {
        RichSpan s = style();
        // A new span starts only when the style really changes, so "a<b></b>b" yields the single
        // span "ab".
        if (spans.empty() || spans.back().bold != s.bold || spans.back().italic != s.italic ||
            spans.back().size != s.size || spans.back().color != s.color)
            spans.push_back(std::move(s));
        spans.back().text.append(text);
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Kind::Break) {
            append(U"\n");
        } else if (t.kind == Kind::Text || !t.matched) {
            append(t.source);
        } else if (!t.closing) {
            active.push_back(i);
        } else {
            // The opening need not be the last entry, because overlapping tags may close out of
            // order. It is sure to be present: Match pairs an opening once, and always with a
            // later closing.
            active.erase(std::find(active.begin(), active.end(), t.partner));
        }
    }
    return spans;
}

std::vector<RichSpan> PlainSpans(std::string_view utf8) {
    if (utf8.empty()) return {};
    RichSpan s;
    s.text = DecodeUtf8(utf8);
    return {std::move(s)};
}

std::vector<std::vector<RichSpan>> SplitLines(const std::vector<RichSpan>& spans) {
    // Starting with one line means that empty input gives one empty line, and "a\n" gives "a"
    // followed by an empty line.
    std::vector<std::vector<RichSpan>> lines(1);
    for (const RichSpan& span : spans) {
        size_t start = 0;
        while (true) {
            size_t nl = span.text.find(U'\n', start);
            size_t end = nl == std::u32string::npos ? span.text.size() : nl;
            if (end > start) {
                RichSpan piece = span;
                piece.text = span.text.substr(start, end - start);
                lines.back().push_back(std::move(piece));
            }
            if (nl == std::u32string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

}  // namespace Engine::text
