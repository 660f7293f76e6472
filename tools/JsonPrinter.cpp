/*
 * Builds the text by recursion, with the helpers appending to one string that JsonPrinter::Print
 * owns. The nesting height of each array decides its shape: low ones go through PrintInline,
 * higher ones are broken into one element per line, and objects go through PrintObject.
 */
#include "tools/JsonPrinter.h"

#include <algorithm>

namespace {

using nlohmann::ordered_json;

constexpr int kIndent = 2;
// Deeper than any array that is printed on one line.
constexpr int kObjectHeight = 100;

// How deep arrays nest in the value: 0 for a scalar, 1 for an array of scalars, ...
int Height(const ordered_json& value) {
    // Counting an object as 100 keeps arrays that hold one, at whatever level, above both one-line
    // limits in Print, so PrintInline does not meet an object.
    if (value.is_object()) {
        return kObjectHeight;
    }
    if (!value.is_array()) {
        return 0;
    }
    // An empty array has height 1, and [[1, 2], [3]] has height 2.
    int height = 0;
    for (const auto& element : value) {
        height = std::max(height, Height(element));
    }
    return height + 1;
}

std::string Scalar(const ordered_json& value) {
    // The replace handler matters here: the default one throws on invalid UTF-8. An indent of -1
    // gives the compact form.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void Print(const ordered_json& value, int indent, bool inArray, std::string& out);

void PrintInline(const ordered_json& value, std::string& out) {
    if (!value.is_array()) {
        out += Scalar(value);
        return;
    }
    out += '[';
    bool first = true;
    for (const auto& element : value) {
        out += first ? "" : ", ";
        first = false;
        PrintInline(element, out);
    }
    out += ']';
}

void PrintObject(const ordered_json& value, int indent, std::string& out) {
    if (value.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        out += first ? "" : ",\n";
        first = false;
        out.append(static_cast<size_t>(indent + kIndent), ' ');
        out += Scalar(ordered_json(key)) + ": ";
        Print(member, indent + kIndent, false, out);
    }
    out += '\n';
    out.append(static_cast<size_t>(indent), ' ');
    out += '}';
}

void Print(const ordered_json& value, int indent, bool inArray, std::string& out) {
    if (value.is_object()) {
        PrintObject(value, indent, out);
        return;
    }
    // A row of a grid (even a row of lists) goes on one line; a whole grid does not.
    const int height = Height(value);
    // As a member, [[1, 2], [3, 4]] has height 2 and is broken, and its rows then print inline.
    // The row [null, [1, 801]] also has height 2, but inArray keeps it on one line.
    if (!value.is_array() || value.empty() || height <= 1 || (inArray && height <= 2)) {
        PrintInline(value, out);
        return;
    }
    out += "[\n";
    bool first = true;
    for (const auto& element : value) {
        out += first ? "" : ",\n";
        first = false;
        out.append(static_cast<size_t>(indent + kIndent), ' ');
        Print(element, indent + kIndent, true, out);
    }
    out += '\n';
    out.append(static_cast<size_t>(indent), ' ');
    out += ']';
}

}  // namespace

std::string JsonPrinter::Print(const ordered_json& value) {
    std::string out;
    ::Print(value, 0, false, out);
    out += '\n';
    return out;
}
