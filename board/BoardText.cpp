/*
 * Converts between a board and a plain-text notation in which each cell is one whitespace-free
 * token, a chip part optionally followed by a slash and layer letters. Parsing splits text into
 * tokenised lines, takes headers first, then reads the rows into a square LevelDefinition. Parsing
 * helpers report trouble as a non-empty string, and the first one met ends the parse as a failed
 * Result. Printing goes the other way, from live tiles to aligned tokens, and shows some states
 * the parser does not accept. Nothing is kept between calls, so the only order that matters is
 * that of the text itself.
 */
#include "board/BoardText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"

namespace BoardText {

namespace {

// Splits on any whitespace, so column padding, tabs and a carriage return before the newline all
// vanish. A token is stored only when it has characters, so callers may read the first or last
// character of a token without checking.
std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> tokens;
    std::string token;
    for (char ch : line) {
        // The cast is needed because isspace is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!token.empty()) {
                tokens.push_back(std::move(token));
                // A moved-from string is valid but its content is unspecified; clearing it
                // guarantees that the next token starts empty.
                token.clear();
            }
        } else {
            token += ch;
        }
    }
    if (!token.empty()) {
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Cuts each line at the first '#' and drops it if no tokens remain. Blank and comment-only lines
// therefore never count as board rows, and every returned line has at least one token, which lets
// callers use line[0] freely.
std::vector<std::vector<std::string>> Lines(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    // The bound is inclusive so that the loop also handles empty text or text ending in a newline;
    // that last empty line is then dropped. After the final line, start becomes size + 1 and the
    // loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::vector<std::string> tokens = Tokens(line);
        if (!tokens.empty()) {
            lines.push_back(std::move(tokens));
        }
        start = end + 1;
    }
    return lines;
}

// Accepts the text only if from_chars consumes all of it. Empty text, "12x", a leading '+' and
// values that overflow int all give nullopt; a leading minus is accepted.
std::optional<int> Integer(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// stof reports malformed or out-of-range text by throwing, which is turned into nullopt here. It
// also stops quietly at trailing characters, so the used count is compared to reject input such as
// "0.5x".
std::optional<float> Decimal(std::string_view text) {
    try {
        size_t used = 0;
        const float value = std::stof(std::string(text), &used);
        if (used != text.size()) {
            return std::nullopt;
        }
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<bool> YesNo(std::string_view text) {
    if (text == "yes") {
        return true;
    }
    if (text == "no") {
        return false;
    }
    return std::nullopt;
}

// Parsed form of one token, filled in by ParseCell and copied into the level by Parse. The
// defaults describe a hole: no tile, no chip, no layers. Jelly packs colour and hit points as
// colour * 100 + hit points. The queue is optional so that no 'q' (nullopt) stays distinct from a
// 'q' without entries (an empty vector).
struct Cell {
    bool tile = false;
    int chip = 0;
    int goo = 0, box = 0, chain = 0, stone = 0, jelly = 0;
    bool grass = false, green = false, monster = false, creator = false, catcher = false;
    std::optional<std::vector<int32_t>> queue;
};

// Returns -1 for a non-digit, so callers can test for both a missing digit and a wrong one with a
// single range check.
int Digit(char ch) {
    return ch >= '0' && ch <= '9' ? ch - '0' : -1;
}

// The chip part of a token; `at` ends past it. Empty on success, else what is wrong.
std::string ParseChip(std::string_view token, size_t& at, Cell& cell) {
    // Relies on the token being non-empty, which Tokens guarantees.
    const char first = token[0];
    at = 1;
    if (first == '_') {
        cell.chip = 0;
        return {};
    }
    if (first == '?') {
        cell.chip = -1;
        return {};
    }
    if (first == 'R' || first == 'F' || first == 'C') {
        cell.chip = first == 'R' ? 401 : first == 'F' ? 501 : 502;
        return {};
    }
    if (first == 'b') {
        // The length check comes first so that a lone "b" yields -1 and the error message instead
        // of reading past the end.
        const int level = token.size() > 1 ? Digit(token[1]) : -1;
        if (level < 1 || level > 3) {
            return "a bush is b1, b2 or b3";
        }
        at = 2;
        cell.chip = 450 + level;
        return {};
    }
    // The letter picks the hundreds and the colour digit is added: "H3" becomes 100 + 3 = 103, and
    // "B7" becomes 307. Without a letter, kind stays 0 and the first character itself must be the
    // colour, so "4" is simply 4.
    int kind = 0;
    if (first == 'H' || first == 'V' || first == 'B') {
        kind = first == 'H' ? 100 : first == 'V' ? 200 : 300;
        at = 1;
    } else {
        at = 0;
    }
    const int colour = at < token.size() ? Digit(token[at]) : -1;
    if (colour < 1 || colour > 7) {
        return "needs a colour 1..7";
    }
    ++at;
    cell.chip = kind + colour;
    // The suffix replaces the id rather than adding to it: "3m" becomes 803 and "2t" becomes 812.
    // It is refused after H, V or B, and for colour 7.
    if (at < token.size() && (token[at] == 'm' || token[at] == 't')) {
        const bool mushroom = token[at] == 'm';
        if (kind != 0 || colour > 6) {
            return "levels hold mushrooms and thieves of the six gem colours only";
        }
        cell.chip = (mushroom ? 800 : 810) + colour;
        ++at;
        while (!mushroom && at < token.size() && Digit(token[at]) >= 0) {
            ++at;  // a printed thief's counter; a level's thieves start afresh
        }
    }
    return {};
}

// Reads layer letters from left to right in any order; a repeated letter overwrites the earlier
// value. Each case must advance past its own arguments, since the loop takes the next character as
// a new key. An empty string is accepted and sets nothing.
std::string ParseLayers(std::string_view layers, Cell& cell) {
    size_t at = 0;
    // Consumes exactly one digit, so "g2" sets gold to 2, while in "g12" the '2' is left over and
    // is then reported as an unknown layer. The position moves only on success.
    auto level = [&](int& field, const char* name) -> std::string {
        const int value = at < layers.size() ? Digit(layers[at]) : -1;
        if (value < 1 || value > 3) {
            return std::string(name) + " takes a level 1..3";
        }
        field = value;
        ++at;
        return {};
    };
    while (at < layers.size()) {
        const char key = layers[at++];
        std::string error;
        switch (key) {
            case 'g':
                error = level(cell.goo, "gold");
                break;
            case 'i':
                error = level(cell.box, "an ice box");
                break;
            case 'c':
                error = level(cell.chain, "a chain");
                break;
            case 's':
                error = level(cell.stone, "a stone");
                break;
            // Both digits are checked before either is used: "j42" gives 4 * 100 + 2 = 402.
            case 'j': {
                const int colour = at < layers.size() ? Digit(layers[at]) : -1;
                const int hp = at + 1 < layers.size() ? Digit(layers[at + 1]) : -1;
                if (colour < 1 || colour > 6 || hp < 1 || hp > 3) {
                    error = "a jelly blob is j, a colour 1..6 and hit points 1..3";
                } else {
                    cell.jelly = colour * 100 + hp;
                    at += 2;
                }
                break;
            }
            case 'v':
                cell.grass = true;
                break;
            case 'e':
                cell.green = true;
                break;
            case 'M':
                cell.monster = true;
                break;
            case 'k':
                cell.creator = true;
                break;
            case 'f':
                cell.catcher = true;
                break;
            case 'q': {
                std::vector<int32_t> queue;
                // The queue runs until the first character that is neither a digit nor a comma, so
                // another layer may follow: in "q1,102v" the entries are 1 and 102, then 'v' is
                // read as a layer. Commas are skipped one at a time, so doubled or trailing ones
                // add no entry.
                while (at < layers.size() && (Digit(layers[at]) >= 0 || layers[at] == ',')) {
                    size_t end = at;
                    while (end < layers.size() && Digit(layers[end]) >= 0) {
                        ++end;
                    }
                    if (end == at) {
                        ++at;  // a comma
                        continue;
                    }
                    const std::optional<int> entry = Integer(layers.substr(at, end - at));
                    if (!entry) {
                        error = "a creator queue entry is a chip id, not " +
                                std::string(layers.substr(at, end - at));
                        // Leaves only the inner loop; the error is returned by the check after the
                        // switch. It is reached when the digits overflow an int.
                        break;
                    }
                    queue.push_back(*entry);
                    at = end;
                }
                cell.queue = std::move(queue);
                break;
            }
            default:
                error = std::string("unknown layer '") + key + "'";
                break;
        }
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

// "." is a hole and keeps the Cell defaults, whereas "_" is a tile without a chip. Everything else
// must be a chip part, then either the end or a slash: "H3/g2i1" is chip 103 with gold 2 and ice
// box 1, while "12" fails with "unexpected '2'".
std::string ParseCell(std::string_view token, Cell& cell) {
    if (token == ".") {
        return {};
    }
    cell.tile = true;
    size_t at = 0;
    if (std::string error = ParseChip(token, at, cell); !error.empty()) {
        return error;
    }
    if (at == token.size()) {
        return {};
    }
    if (token[at] != '/') {
        return "unexpected '" + std::string(token.substr(at)) + "'";
    }
    return ParseLayers(token.substr(at + 1), cell);
}

// Handles one header line, whose key includes its colon. The objectives count belongs to the
// caller and carries over between calls, so that repeated "objective:" lines fill successive
// slots. A header that never appears leaves its field as the caller set it up.
std::string ParseHeader(const std::vector<std::string>& line, LevelDefinition& level,
                        int& objectives) {
    const std::string& key = line[0];
    const size_t values = line.size() - 1;
    // Demands exactly the given number of values, so both missing and surplus ones are rejected;
    // the callers can then index the result without checks.
    auto ints = [&](size_t count) -> std::optional<std::vector<int>> {
        if (values != count) {
            return std::nullopt;
        }
        std::vector<int> out;
        for (size_t i = 1; i <= count; ++i) {
            const std::optional<int> v = Integer(line[i]);
            if (!v) {
                return std::nullopt;
            }
            out.push_back(*v);
        }
        return out;
    };
    auto flag = [&](bool& field) -> std::string {
        const std::optional<bool> v = values == 1 ? YesNo(line[1]) : std::nullopt;
        if (!v) {
            return key + " wants yes or no";
        }
        field = *v;
        return {};
    };
    auto chance = [&](bool& on, float& p) -> std::string {
        const std::optional<float> v = values == 1 ? Decimal(line[1]) : std::nullopt;
        if (!v) {
            return key + " wants a probability";
        }
        // Naming the header is what switches the feature on, whatever the probability, as the flag
        // is set alongside the value.
        on = true;
        p = *v;
        return {};
    };
    if (key == "moves:") {
        const auto v = ints(1);
        if (!v) {
            return "moves: wants a number";
        }
        level.moves = (*v)[0];
    } else if (key == "chips:") {
        // The listed ids replace the default set instead of extending it.
        level.availableChips.clear();
        for (size_t i = 1; i < line.size(); ++i) {
            const std::optional<int> v = Integer(line[i]);
            if (!v) {
                return "chips: wants chip ids";
            }
            level.availableChips.push_back(*v);
        }
    } else if (key == "objective:") {
        const auto v = ints(2);
        // The limit has to be tested before the slot array is indexed below, as a fourth objective
        // would run past its three entries.
        if (!v || objectives >= 3) {
            return "objective: wants an id and a count, at most three times";
        }
        std::array<int32_t, 2>* slots[3] = {&level.objective1, &level.objective2,
                                            &level.objective3};
        *slots[objectives++] = {(*v)[0], (*v)[1]};
    } else if (key == "stars:") {
        const auto v = ints(3);
        if (!v) {
            return "stars: wants three thresholds";
        }
        level.star1 = (*v)[0];
        level.star2 = (*v)[1];
        level.star3 = (*v)[2];
    } else if (key == "fruits:") {
        return flag(level.generateFruits);
    } else if (key == "short-finisher:") {
        return flag(level.shortFinisher);
    } else if (key == "bush:") {
        return chance(level.generateBush, level.bushPropability);
    } else if (key == "mushrooms:") {
        return chance(level.generateMushrooms, level.mushroomsPropability);
    } else if (key == "thiefs:") {
        const std::optional<float> p = values == 3 ? Decimal(line[1]) : std::nullopt;
        const std::optional<int> most = values == 3 ? Integer(line[2]) : std::nullopt;
        const std::optional<int> interval = values == 3 ? Integer(line[3]) : std::nullopt;
        if (!p || !most || !interval) {
            return "thiefs: wants a probability, the most thieves and the moves between them";
        }
        level.generateThiefs = true;
        level.thiefsPropability = *p;
        level.thiefsParams = {*most, *interval};
    } else {
        return "unknown header " + key;
    }
    return {};
}

// Builds the chip part of a printed token from the live chip's id and flags. For 203, 203 / 100 -
// 1 = 1 picks 'V' and 203 % 100 = 3 gives "V3". Ids with no letter of their own appear in braces,
// which ParseChip rejects, so such output is for reading only.
std::string ChipToken(const Chip& chip) {
    const int id = chip.id;
    std::string token;
    if (id >= 1 && id <= 99) {
        token = std::to_string(id);
    } else if (id >= 101 && id <= 399) {
        token = std::string(1, "HVB"[id / 100 - 1]) + std::to_string(id % 100);
    } else if (id == 401) {
        token = "R";
    } else if (id >= 451 && id <= 453) {
        token = "b" + std::to_string(id - 450);
    } else if (id == 501) {
        token = "F";
    } else if (id == 502) {
        token = "C";
    } else {
        token = "{" + std::to_string(id) + "}";
    }
    // The suffix comes from the chip's flags, not its id. A thief's counter follows the 't', as in
    // "2t5"; ParseChip skips those digits, so the counter does not survive being parsed again.
    if (chip.isMushroom) {
        token += 'm';
    } else if (chip.isThief) {
        token += 't' + std::to_string(chip.thiefCounter);
    }
    return token;
}

}  // namespace

// A null tile prints as ".", matching what ParseCell reads as a hole. Layers are appended in one
// fixed order, though the parser takes any, so equal cells give equal text. The "*" for a chip
// being destroyed has no counterpart in the parser.
std::string CellToken(const Tile* tile) {
    if (tile == nullptr) {
        return ".";
    }
    // A chip on its way out shows only between the frames of a move.
    std::string token = !tile->chip                 ? "_"
                        : tile->chip->IsDestroing() ? "*"
                                                    : ChipToken(*tile->chip);
    std::string layers;
    auto level = [&](char key, int value) {
        if (value > 0) {
            layers += key + std::to_string(value);
        }
    };
    level('g', tile->gooLevel);
    level('i', tile->boxLevel);
    level('c', tile->chainLevel);
    level('s', tile->stoneLevel);
    if (tile->jellyBlobLevel > 0) {
        // Writes colour and then hit points as separate digits, the same order in which
        // ParseLayers reads them after 'j'.
        layers += "j" + std::to_string(tile->JellyBlobColor()) +
                  std::to_string(tile->JellyBlobHitPoints());
    }
    if (tile->grass) {
        layers += 'v';
    }
    if (tile->greenTile) {
        layers += 'e';
    }
    if (tile->monsterTile) {
        layers += 'M';
    }
    if (tile->chipCreator) {
        layers += 'k';
    }
    if (tile->fruitsCatcher) {
        layers += 'f';
    }
    // An empty queue prints nothing, so a bare 'q' in the source text does not reappear in the
    // output.
    if (!tile->creatorQueue.empty()) {
        layers += 'q';
        for (size_t i = 0; i < tile->creatorQueue.size(); ++i) {
            layers += (i > 0 ? "," : "") + std::to_string(tile->creatorQueue[i]);
        }
    }
    return layers.empty() ? token : token + "/" + layers;
}

// Works in two stages because the board's size is known only once the rows are counted. Headers go
// into a temporary level preset with defaults, then a level of the right size is built and the
// header values are copied over.
engine::Result<LevelDefinition> Parse(std::string_view text) {
    LevelDefinition level;
    level.moves = 30;
    level.availableChips = {1, 2, 3, 4, 5, 6};
    level.star1 = 1000;
    level.star2 = 2000;
    level.star3 = 3000;
    int objectives = 0;
    std::vector<std::vector<std::string>> rows;
    int lineNumber = 0;
    for (const std::vector<std::string>& line : Lines(text)) {
        ++lineNumber;
        // A line is a header when its first token ends in a colon, so "moves: 20" is one, but
        // "moves : 20" would be taken as a board row.
        if (line[0].back() == ':') {
            if (!rows.empty()) {
                return engine::Result<LevelDefinition>::Fail("headers go before the board's rows");
            }
            if (std::string error = ParseHeader(line, level, objectives); !error.empty()) {
                return engine::Result<LevelDefinition>::Fail(error);
            }
        } else {
            rows.push_back(line);
        }
    }
    const int dim = static_cast<int>(rows.size());
    if (dim == 0) {
        return engine::Result<LevelDefinition>::Fail("the board has no rows");
    }
    // Each header field is carried across by hand, so a new one set in ParseHeader must also be
    // copied here or its value is lost.
    LevelDefinition board(dim);
    board.availableChips = level.availableChips;
    board.objective1 = level.objective1;
    board.objective2 = level.objective2;
    board.objective3 = level.objective3;
    board.moves = level.moves;
    board.star1 = level.star1;
    board.star2 = level.star2;
    board.star3 = level.star3;
    board.shortFinisher = level.shortFinisher;
    board.generateFruits = level.generateFruits;
    board.generateBush = level.generateBush;
    board.bushPropability = level.bushPropability;
    board.generateMushrooms = level.generateMushrooms;
    board.mushroomsPropability = level.mushroomsPropability;
    board.generateThiefs = level.generateThiefs;
    board.thiefsPropability = level.thiefsPropability;
    board.thiefsParams = level.thiefsParams;
    if (objectives == 0) {
        board.objective1 = {1001, 1000000000};
    }
    for (int r = 0; r < dim; ++r) {
        // The number of rows fixes the width, so only square boards pass. Row and column numbers
        // in the messages start at 0 and count board rows only, not headers, blanks or comments.
        if (static_cast<int>(rows[static_cast<size_t>(r)].size()) != dim) {
            return engine::Result<LevelDefinition>::Fail(
                "row " + std::to_string(r) + " has " +
                std::to_string(rows[static_cast<size_t>(r)].size()) + " cells; a board of " +
                std::to_string(dim) + " rows is " + std::to_string(dim) + " cells wide");
        }
        for (int c = 0; c < dim; ++c) {
            const std::string& token = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            Cell cell;
            if (std::string error = ParseCell(token, cell); !error.empty()) {
                return engine::Result<LevelDefinition>::Fail("cell (" + std::to_string(r) + ", " +
                                                             std::to_string(c) + ") '" + token +
                                                             "': " + error);
            }
            board.isTile(r, c) = cell.tile;
            board.chipId(r, c) = cell.tile ? cell.chip : 0;
            board.gooLevel(r, c) = cell.goo;
            board.boxLevel(r, c) = cell.box;
            board.chainLevel(r, c) = cell.chain;
            board.stoneLevel(r, c) = cell.stone;
            board.jellyBlobLevel(r, c) = cell.jelly;
            board.grass(r, c) = cell.grass;
            board.greenTile(r, c) = cell.green;
            board.monsterTile(r, c) = cell.monster;
            board.chipCreator(r, c) = cell.creator;
            board.fruitsCatcher(r, c) = cell.catcher;
            board.creatorQueue(r, c) = cell.queue;
        }
    }
    return engine::Result<LevelDefinition>::Ok(std::move(board));
}

// Tokens are collected first, row by row, because the column width depends on the longest one
// anywhere on the board. Only cells are written, no headers.
std::string Print(const BoardController& board) {
    const int dim = board.Dim();
    std::vector<std::string> tokens;
    size_t width = 1;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            tokens.push_back(CellToken(board.TileAt(r, c)));
            width = std::max(width, tokens.back().size());
        }
    }
    std::string text;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const std::string& token = tokens[static_cast<size_t>(r * dim + c)];
            text += token;
            if (c + 1 < dim) {
                // Pads to the widest token plus one space: with a width of 4, "." is followed by 4
                // + 1 - 1 = 4 spaces. The width is the maximum size, so the unsigned subtraction
                // cannot wrap. The last column gets no padding, which keeps trailing spaces out.
                text.append(width + 1 - token.size(), ' ');
            }
        }
        text += '\n';
    }
    return text;
}

// Reduces text to its tokens, with single spaces between them and one newline per line. Comments,
// blank lines and alignment disappear, so hand-written text can be compared with Print's padded
// output. Tokens themselves are not rewritten: "_/vg1" and "_/g1v" remain different.
std::string Normalize(std::string_view text) {
    std::string out;
    for (const std::vector<std::string>& line : Lines(text)) {
        for (size_t i = 0; i < line.size(); ++i) {
            out += (i > 0 ? " " : "") + line[i];
        }
        out += '\n';
    }
    return out;
}

}  // namespace BoardText
