/*
 * Fills arguments into a copy of a node tree. Apply walks the tree and hands scalars to
 * ApplyToScalar, which replaces a whole "$name", works out an "= ..." text through Arithmetic, or
 * puts "${name}" into a longer text. These routes meet in Take, which eats a reference from the
 * front of a view and leaves the rest for its caller to judge. Mistakes are collected in
 * `problems` and the work goes on; a Fault thrown by Arithmetic is caught in ApplyToScalar and
 * becomes a problem too.
 */
#include "engine/content/arguments.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>

#include "engine/core/fault.h"
#include "engine/core/math.h"

namespace sh {
namespace {

std::string_view TakeWord(std::string_view& text) {
    const auto end = std::ranges::find_if(text, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
    const std::string_view word(text.begin(), end);
    text.remove_prefix(word.size());
    return word;
}

double TakeNumber(std::string_view& text) {
    double number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) throw Fault(fmt::format("expected a number at '{}'", text));
    text.remove_prefix(stop - text.data());
    return number;
}

// A letter must follow the prefix, so "$5" stays plain text; an empty prefix asks whether the text
// itself begins with a letter.
bool StartsWithName(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix) && text.size() > prefix.size() &&
           std::isalpha(static_cast<unsigned char>(text[prefix.size()]));
}

}  // namespace

/// Works out one "= ..." text by recursive descent. Mistakes are thrown.
class Arithmetic {
public:
    Arithmetic(const Arguments& arguments, const Node& node, Problems& problems)
        : arguments(arguments), where(node.location), problems(problems), text(std::string_view(node.text).substr(1)) {}

    double Evaluate() {
        const double result = Sum();
        if (!text.empty()) throw Fault(fmt::format("unexpected '{}'", text));
        return result;
    }

private:
    // Spaces are skipped even when the symbol is refused. Factor relies on this before it reads a
    // number or a name, and Evaluate relies on it to ignore trailing spaces.
    bool Accept(char symbol) {
        while (text.starts_with(' ')) text.remove_prefix(1);
        if (!text.starts_with(symbol)) return false;
        text.remove_prefix(1);
        return true;
    }

    void Expect(char symbol) {
        if (!Accept(symbol)) throw Fault(fmt::format("expected '{}' at '{}'", symbol, text));
    }

    double Sum() {
        for (double result = Product();;) {
            if (Accept('+')) {
                result += Product();
            } else if (Accept('-')) {
                result -= Product();
            } else {
                return result;
            }
        }
    }

    // Operators of equal rank apply from the left, so 12 / 3 * 2 gives 8. A remainder takes the
    // sign of its left side: -7 % 3 gives -1.
    double Product() {
        for (double result = Factor();;) {
            if (Accept('*')) {
                result *= Factor();
            } else if (Accept('/')) {
                result /= Factor();
            } else if (Accept('%')) {
                result = std::fmod(result, Factor());
            } else {
                return result;
            }
        }
    }

    double Factor() {
        if (Accept('-')) return -Factor();
        if (Accept('$')) return Argument();
        if (!StartsWithName(text, "") && !text.starts_with('(')) return TakeNumber(text);
        // A bare bracket yields an empty function name, for which Call returns its number
        // unchanged, so grouping and calls share this path.
        const std::string_view function = TakeWord(text);
        Expect('(');
        const double first = Sum();
        const double result = Accept(',') ? Call(function, first, Sum()) : Call(function, first);
        Expect(')');
        return result;
    }

    double Argument() {
        const Node* value = arguments.Take(text, where, problems);
        // An unknown argument has already been reported by Take; counting it as 0 lets the rest of
        // the formula be read.
        if (!value || value->text == "false") return 0;
        if (value->text == "true") return 1;
        std::string_view digits = value->text;
        return TakeNumber(digits);
    }

    static double Call(std::string_view function, double x) {
        if (function.empty()) return x;
        if (function == "sin") return std::sin(glm::radians(x));
        if (function == "cos") return std::cos(glm::radians(x));
        if (function == "floor") return std::floor(x);
        if (function == "round") return std::round(x);
        if (function == "abs") return std::abs(x);
        throw Fault(fmt::format("no function '{}' takes one number", function));
    }

    static double Call(std::string_view function, double x, double y) {
        if (function == "min") return std::min(x, y);
        if (function == "max") return std::max(x, y);
        if (function == "pow") return std::pow(x, y);
        throw Fault(fmt::format("no function '{}' takes two numbers", function));
    }

    const Arguments& arguments;
    Location where;
    Problems& problems;
    std::string_view text;
};

bool Arguments::IsTrue(const Node& value) {
    if (!value.IsScalar()) return !value.items.empty();
    return !value.text.empty() && value.text != "false" && value.text != "0";
}

// Follows a path such as rows[1].name. An unknown first name or a bad index gives null and a
// problem, but a missing entry gives a blank node without one. The result may point into `values`,
// so it must not outlive these arguments.
const Node* Arguments::Take(std::string_view& text, const Location& where, Problems& problems) const {
    static const Node kNothing;
    const std::string_view whole = text;
    const Node* value = values.Find(TakeWord(text));
    while (value && (StartsWithName(text, ".") || text.starts_with('['))) {
        const bool isIndex = text.starts_with('[');
        text.remove_prefix(1);
        const std::string_view word = TakeWord(text);
        if (isIndex) {
            // from_chars leaves the index alone when the word is no number, so this out-of-range
            // start makes such a word fail the check below.
            std::size_t index = value->items.size();
            std::from_chars(word.data(), word.data() + word.size(), index);
            value = index < value->items.size() && text.starts_with(']') ? &value->items[index] : nullptr;
            if (value) text.remove_prefix(1);
        } else {
            const Node* entry = value->Find(word);
            value = entry ? entry : &kNothing;
        }
    }
    if (!value) problems.Add(where, fmt::format("no argument '${}'", whole.substr(0, whole.size() - text.size())));
    return value;
}

Node Arguments::Apply(const Node& node, Problems& problems, int origin) const {
    if (node.IsScalar()) return ApplyToScalar(node, problems, origin);
    Node result{.kind = node.kind, .key = node.key, .location = node.location};
    result.items.reserve(node.items.size());
    for (const Node& item : node.items) {
        // The argument's items take the place of this one: if `more` holds b and c, the list a,
        // $*more, d becomes a, b, c, d. A scalar goes in as one item, and a missing argument adds
        // nothing.
        if (node.IsList() && StartsWithName(item.text, "$*")) {
            std::string_view name = std::string_view(item.text).substr(2);
            const Node* list = Take(name, item.location, problems);
            if (list && list->IsScalar()) result.items.push_back(*list);
            if (list) result.items.insert(result.items.end(), list->items.begin(), list->items.end());
        } else {
            result.items.push_back(Apply(item, problems, origin));
        }
    }
    return result;
}

Node Arguments::ApplyToScalar(const Node& node, Problems& problems, int origin) const {
    Node result = node;
    result.origin = origin;
    if (StartsWithName(node.text, "$")) {
        std::string_view rest = std::string_view(node.text).substr(1);
        const Node* value = Take(rest, node.location, problems);
        if (value && !rest.empty()) problems.Add(node.location, "write ${name} to put an argument into a text");
        // The argument replaces the whole node, whatever its kind, so the key has to be put back
        // afterwards or the entry would carry the argument's key.
        result = value ? *value : Node{};
        result.key = node.key;
        if (!result.location.file) result.location = node.location;
    } else if (node.text.starts_with('=') && node.text.size() > 1) {
        try {
            // Fifteen digits hide binary rounding, so 0.1 + 0.2 gives 0.3, and adding 0.0 turns -0
            // into 0.
            result.text = fmt::format("{:.15g}", Arithmetic(*this, node, problems).Evaluate() + 0.0);
        } catch (const Fault& mistake) {
            problems.Add(node.location, mistake.what());
            result.text = "0";
        }
        result.quoted = false;
    } else if (node.text.find("${") != std::string::npos) {
        result.text = Interpolate(node, problems);
    }
    return result;
}

std::string Arguments::Interpolate(const Node& node, Problems& problems) const {
    std::string result;
    std::string_view rest = node.text;
    for (std::size_t start = 0; (start = rest.find("${")) != std::string_view::npos;) {
        result += rest.substr(0, start);
        rest.remove_prefix(start + 2);
        // A dollar sign before a numbered gap in a message, as in "${0}", is not an argument.
        if (!StartsWithName(rest, "")) {
            // `rest` already stands past these two characters, so the search cannot find them
            // again: "${0} of ${count}" with a count of 5 becomes "${0} of 5".
            result += "${";
            continue;
        }
        if (const Node* value = Take(rest, node.location, problems)) result += value->text;
        if (rest.starts_with('}')) rest.remove_prefix(1);
    }
    return result += rest;
}

}  // namespace sh
