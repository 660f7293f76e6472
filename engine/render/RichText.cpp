/*
 * Turns marked-up text into styled runs in one pass from left to right. The parser holds the open
 * styles while it reads, and each plain character takes the style in force at that point. A tag
 * that fails to parse changes nothing and falls through as ordinary characters. Plain text is made
 * by the same parser, so its reading of tags agrees with the runs'.
 */
#include "engine/render/RichText.h"

#include <optional>

namespace engine {

namespace {

constexpr int kMaxSize = 999;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Accepts an exact lower-case name, or # with six or eight hex digits in either case. Anything
// else gives no colour, which leaves the tag visible as text.
std::optional<Color> ParseColor(std::string_view value) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},      {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},     {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}},
        {"orange", {1.0f, 0.647f, 0.0f, 1.0f}}, {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
    };
    for (const Named& named : kNames) {
        if (value == named.name) {
            return named.color;
        }
    }
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 1 and stays so when only six digits follow.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The length is 7 or 9 here, so the digits pair up and i + 1 stays inside. "#FF8000" gives 1,
    // 128/255 (about 0.5) and 0.
    for (size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
        const auto high = HexDigit(value[i]);
        const auto low = HexDigit(value[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Up to three decimal digits.
std::optional<int> ParseNumber(std::string_view value) {
    // Three digits at most also means the sum below can't overflow.
    if (value.empty() || value.size() > 3) {
        return std::nullopt;
    }
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

std::optional<int> ParseSize(std::string_view value) {
    const std::optional<int> size = ParseNumber(value);
    return size && *size >= 1 && *size <= kMaxSize ? size : std::nullopt;
}

// Each kind of style has its own stack or counter, so tags of different kinds may close in any
// order: <b><size=20></b></size> is accepted.
class Parser {
public:
    Parser(Color baseColor, int baseSize, bool baseBold, RichTextTags tags)
        : baseColor_(baseColor), baseSize_(baseSize), baseBold_(baseBold), tags_(tags) {}

    std::vector<TextRun> Parse(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const size_t close = text.find('>', i + 1);
                // When the tag is refused, only the '<' is shown and reading resumes at the next
                // character. In "<<b>" the first try sees "<b" and fails, then the second finds
                // the real tag.
                if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
        // Hands the member's contents over without a copy, so a parser serves one text only.
        return std::move(runs_);
    }

private:
    // Applies one tag (without its angle brackets); false when it is not one we understand,
    // so that it shows as text.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            ++boldDepth_;
            return true;
        }
        if (tag == "/b") {
            // With nothing open the tag is refused, which also keeps the depth from going
            // negative.
            if (boldDepth_ == 0) {
                return false;
            }
            --boldDepth_;
            return true;
        }
        if (tag == "/color") {
            return Pop(colors_);
        }
        if (tag == "/size") {
            return Pop(sizes_);
        }
        // <#RRGGBB> is the short form of <color=#RRGGBB>, as the game's texts write it.
        if (tag.substr(0, 6) == "color=" || tag.substr(0, 1) == "#") {
            // The short form keeps its # because ParseColor expects it; the long form drops the
            // six characters of "color=". The test above guarantees that the tag isn't empty, so
            // reading tag[0] is fine.
            if (const auto color = ParseColor(tag.substr(tag[0] == '#' ? 0 : 6))) {
                colors_.push_back(*color);
                return true;
            }
            return false;
        }
        // With sprites off, the tag reaches the final return and shows as text.
        if (tags_.sprites && tag.substr(0, 7) == "sprite=") {
            if (const auto index = ParseNumber(tag.substr(7))) {
                // The sprite gets a run of its own with empty text, carrying the style in force
                // around it.
                runs_.push_back({{}, CurrentColor(), CurrentBold(), CurrentSize(), *index});
                return true;
            }
            return false;
        }
        if (tag.substr(0, 5) == "size=") {
            if (const auto size = ParseSize(tag.substr(5))) {
                sizes_.push_back(*size);
                return true;
            }
            return false;
        }
        return false;
    }

    template <class T>
    static bool Pop(std::vector<T>& open) {
        if (open.empty()) {
            return false;
        }
        open.pop_back();
        return true;
    }

    Color CurrentColor() const { return colors_.empty() ? baseColor_ : colors_.back(); }
    // A base of bold holds throughout: </b> only undoes a <b> from the text.
    bool CurrentBold() const { return baseBold_ || boldDepth_ > 0; }
    int CurrentSize() const { return sizes_.empty() ? baseSize_ : sizes_.back(); }

    void Append(char c) {
        TextRun style{{}, CurrentColor(), CurrentBold(), CurrentSize()};
        // A new run starts only when the style really differs or a sprite came just before, so
        // "a<b></b>c" is the single run "ac". Runs are created on their first character, so tags
        // alone leave no empty ones.
        if (runs_.empty() || runs_.back().sprite >= 0 || runs_.back().color != style.color ||
            runs_.back().bold != style.bold || runs_.back().size != style.size) {
            runs_.push_back(std::move(style));
        }
        runs_.back().text.push_back(c);
    }

    Color baseColor_;
    int baseSize_;
    bool baseBold_;
    RichTextTags tags_;
    std::vector<Color> colors_;
    std::vector<int> sizes_;
    int boldDepth_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseSize,
                                   bool baseBold, RichTextTags tags) {
    if (!tags.styles) {
        // An empty text gives no runs here too, as it does through the parser.
        if (text.empty()) {
            return {};
        }
        return {TextRun{std::string(text), baseColor, baseBold, baseSize}};
    }
    return Parser(baseColor, baseSize, baseBold, tags).Parse(text);
}

std::string PlainText(std::string_view text) {
    std::string plain;
    // The default tags leave sprites off, so <sprite=3> stays in the plain text.
    for (const TextRun& run : ParseRichText(text)) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine
