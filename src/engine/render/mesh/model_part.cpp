/*
 * Parses one line of a model, such as "box 1,2,1 ff8000 at 0,1,0 mirror x", into a part. The words
 * are taken strictly from left to right: the shape, its dimensions, a paint unless the shape is a
 * `Use`, then words that are followed by their own arguments. A reader that does not know a word
 * returns false without taking anything, so the next can try it. A mistake is thrown as a
 * `ModelPartError`, so no half-read part gets out. Palette names are not looked up here.
 */
#include "engine/render/mesh/model_part.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace sh {
namespace {

constexpr int kMaxCopies = 1024;
constexpr int kMinSides = 3;
constexpr int kMaxSides = 64;
constexpr int kRoundSteps = 3;
constexpr glm::mat4 kIdentity(1.0f);

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw ModelPartError(fmt::format(format, std::forward<Args>(args)...));
}

// Empty pieces are left out, so extra spaces between words do no harm. The pieces are views into
// `text` and last only as long as it does.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const size_t end = std::min(text.find(separator), text.size());
        if (end > 0) pieces.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

float ParseNumber(std::string_view word) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "1x" fails. `from_chars` also takes "inf" and "nan",
    // which are turned away here, and later checks can count on finite numbers.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        Fail("'{}' is not a number", word);
    }
    return value;
}

/// Reads `least` to `most` numbers separated by commas; those left out are 1.
glm::vec4 ParseNumbers(std::string_view word, size_t least, size_t most) {
    const auto pieces = Split(word, ',');
    if (pieces.size() < least || pieces.size() > most) Fail("'{}' should be {} numbers", word, least);
    glm::vec4 numbers(1.0f);
    for (size_t i = 0; i < pieces.size(); ++i) numbers[static_cast<int>(i)] = ParseNumber(pieces[i]);
    return numbers;
}

/// The words of a line, taken one at a time.
class Words {
public:
    explicit Words(std::string_view line) : words(Split(line, ' ')) {}

    bool AtEnd() const { return next == words.size(); }

    std::string_view Take(std::string_view what) {
        if (AtEnd()) Fail("the line ends where {} should be", what);
        return words[next++];
    }

    float Number() { return ParseNumber(Take("a number")); }
    glm::vec2 Pair() { return ParseNumbers(Take("two numbers"), 2, 2); }
    glm::vec3 Triple() { return ParseNumbers(Take("three numbers"), 3, 3); }

    /// One number for all three axes, or one for each.
    glm::vec3 Extent() {
        const std::string_view word = Take("a size");
        return word.find(',') == word.npos ? glm::vec3(ParseNumber(word)) : glm::vec3(ParseNumbers(word, 3, 3));
    }

    int Count(int least, int most) {
        const float count = Number();
        // The range is tested before the cast, because casting a float too large for an int has no
        // defined result.
        if (count < static_cast<float>(least) || count > static_cast<float>(most) || count != std::floor(count)) {
            Fail("{} should be a whole number from {} to {}", count, least, most);
        }
        return static_cast<int>(count);
    }

    std::vector<glm::vec4> Points(size_t leastPoints, size_t leastNumbers, size_t mostNumbers) {
        std::vector<glm::vec4> points;
        for (const std::string_view word : Split(Take("a list of points"), '/')) {
            points.push_back(ParseNumbers(word, leastNumbers, mostNumbers));
        }
        if (points.size() < leastPoints) Fail("this shape needs at least {} points", leastPoints);
        // Only the first three numbers count, so tube points that differ in the fourth alone are
        // still the same place. In two-number points the third is 1 throughout.
        const auto same = [&](glm::vec4 a, glm::vec4 b) { return glm::vec3(a) == glm::vec3(b); };
        if (std::ranges::adjacent_find(points, same) != points.end()) Fail("a point is given twice in a row");
        return points;
    }

    template <class T>
    T OneOf(std::string_view what, std::initializer_list<std::pair<std::string_view, T>> choices) {
        const std::string_view word = Take(what);
        for (const auto& [name, value] : choices) {
            if (name == word) return value;
        }
        Fail("'{}' is not {}", word, what);
    }

private:
    std::vector<std::string_view> words;
    size_t next = 0;
};

PartShape ReadShape(Words& words) {
    using enum PartShape;
    return words.OneOf<PartShape>("a shape", {{"box", Box},
                                              {"cyl", Cylinder},
                                              {"cone", Cone},
                                              {"ball", Ball},
                                              {"dome", Dome},
                                              {"capsule", Capsule},
                                              {"torus", Torus},
                                              {"lathe", Lathe},
                                              {"tube", Tube},
                                              {"outline", Outline},
                                              {"quad", Quad},
                                              {"disc", Disc},
                                              {"use", Use}});
}

void ReadDimensions(Words& words, ModelPart& part) {
    using enum PartShape;
    // Shapes given by points, and a `Use`, keep this size, which lets them through the check at
    // the end.
    part.size = glm::vec3(1.0f);
    switch (part.shape) {
        case Box:
        case Ball:
        case Dome: part.size = words.Extent(); break;
        case Cylinder:
        case Cone:
        case Capsule:
        case Torus: {
            const glm::vec2 size = words.Pair();
            // One width serves both x and z: "cyl 2,3" gives (2, 3, 2).
            part.size = {size.x, size.y, size.x};
            break;
        }
        case Quad: {
            const glm::vec2 size = words.Pair();
            part.size = {size.x, 1.0f, size.y};
            break;
        }
        case Disc: part.size = glm::vec3(words.Number()); break;
        case Lathe: part.points = words.Points(2, 2, 2); break;
        case Tube: part.points = words.Points(2, 3, 4); break;
        case Outline: part.points = words.Points(3, 2, 2); break;
        case Use: part.model = words.Take("the name of a model"); break;
    }
    if (std::min({part.size.x, part.size.y, part.size.z}) <= 0.0f) Fail("a size must be above zero");
}

// Applied to a point, the turn about z comes first, then x, then y.
glm::mat4 Rotation(glm::vec3 degrees) {
    const glm::vec3 angles = glm::radians(degrees);
    const glm::mat4 yaw = glm::rotate(kIdentity, angles.y, {0, 1, 0});
    return glm::rotate(glm::rotate(yaw, angles.x, {1, 0, 0}), angles.z, {0, 0, 1});
}

// Multiplying from the left makes the words act in the order they are written, about the model's
// origin and not the shape's own centre. "at 1,0,0 rot 0,90,0" carries the middle to (0, 0, -1),
// while "rot 0,90,0 at 1,0,0" leaves it at (1, 0, 0).
void Move(ModelPart& part, const glm::mat4& move) {
    for (glm::mat4& placement : part.placements) placement = move * placement;
}

/// Makes `count` sets of all the copies so far, each one `step` on from the last.
void Repeat(ModelPart& part, int count, const glm::mat4& step) {
    const size_t original = part.placements.size();
    const size_t total = original * static_cast<size_t>(count);
    if (total > kMaxCopies) Fail("a part can have at most {} copies", kMaxCopies);
    // Each new copy is one step on from the one a whole set earlier. From A and B, a count of 3
    // gives A, B, sA, sB, ssA and ssB for a step s. Repeats multiply, so "ring 4 row 3 0,2,0"
    // makes 12 copies of one.
    for (size_t i = original; i < total; ++i) part.placements.push_back(step * part.placements[i - original]);
}

bool ReadPlacement(std::string_view word, Words& words, ModelPart& part) {
    if (word == "at") {
        Move(part, glm::translate(kIdentity, words.Triple()));
    } else if (word == "rot") {
        Move(part, Rotation(words.Triple()));
    } else if (word == "scale") {
        const glm::vec3 scale = words.Extent();
        // Negative factors are let through, as `MeshBuilder` turns the triangles back. A zero
        // would leave it no inverse for the normals.
        if (scale.x * scale.y * scale.z == 0.0f) Fail("a scale cannot be zero");
        Move(part, glm::scale(kIdentity, scale));
    } else if (word == "mirror") {
        const auto flip =
            words.OneOf<glm::vec3>("x, y or z", {{"x", {-1, 1, 1}}, {"y", {1, -1, 1}}, {"z", {1, 1, -1}}});
        Repeat(part, 2, glm::scale(kIdentity, flip));
    } else if (word == "ring") {
        const int count = words.Count(2, kMaxCopies);
        Repeat(part, count, Rotation({0.0f, 360.0f / static_cast<float>(count), 0.0f}));
    } else if (word == "row") {
        const int count = words.Count(2, kMaxCopies);
        Repeat(part, count, glm::translate(kIdentity, words.Triple()));
    } else {
        return false;
    }
    return true;
}

bool ReadForm(std::string_view word, Words& words, ModelPart& part) {
    if (word == "bevel" || word == "round") {
        // A negative number counts as none. Both words write the same two fields, so the later one
        // on the line wins.
        part.bevel = std::max(words.Number(), 0.0f);
        part.bevelSteps = word == "round" ? kRoundSteps : 1;
    } else if (word == "taper") {
        part.taper = words.Number();
        if (part.taper <= 0.0f) Fail("a taper must be above zero");
    } else if (word == "thick") {
        part.thickness = std::max(words.Number(), 0.0f);
    } else if (word == "arc") {
        part.arc = static_cast<float>(words.Count(1, 360));
    } else if (word == "sides") {
        part.sides = words.Count(kMinSides, kMaxSides);
    } else {
        return false;
    }
    return true;
}

bool ReadFinish(std::string_view word, Words& words, ModelPart& part) {
    using enum EffectAxis;
    if (word == "glow") {
        part.glow = std::clamp(words.Number(), 0.0f, 1.0f);
    } else if (word == "fade") {
        part.topPaint = ParsePaint(words.Take("a colour"));
        // A vertex has room for one slot, and `AddShape` takes it from the main paint, so a
        // different slot at the top would be lost.
        if (part.topPaint->tint != part.paint.tint) Fail("a fade cannot change the tint slot");
    } else if (word == "fill" || word == "scroll") {
        part.effect = word == "fill" ? SurfaceEffect::Fill : SurfaceEffect::Scroll;
        part.effectAxis = words.OneOf<EffectAxis>("x, y, z or turn", {{"x", X}, {"y", Y}, {"z", Z}, {"turn", Turn}});
    } else {
        return false;
    }
    return true;
}

bool ReadTints(std::string_view word, Words& words, ModelPart& part) {
    if (word != "tints") return false;
    // The first paint fills slot 1. Giving the word twice adds to the same list, and the limit
    // covers both.
    for (const std::string_view paint : Split(words.Take("colours"), ',')) part.tints.push_back(ParsePaint(paint));
    if (part.tints.size() > kTintSlots) Fail("a model has only {} tint slots", kTintSlots);
    return true;
}

std::optional<glm::vec3> ParseHex(std::string_view word) {
    constexpr size_t kDigits = 6;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    // A failure here is no error: `ParsePaint` goes on to read the word as a palette name. Six
    // letters that are all hex digits, such as "facade", are read as a colour, though.
    if (word.size() != kDigits || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // "ff8000" splits into 255, 128 and 0, which gives about (1, 0.502, 0).
    return glm::vec3(value >> 16, (value >> 8) & 0xFF, value & 0xFF) / 255.0f;
}

}  // namespace

Paint ParsePaint(std::string_view word) {
    constexpr std::string_view kTintPrefix = "tint";
    Paint paint;
    // The shade comes off first, as the test for a slot goes by the length of the word:
    // "tint2*0.5" is slot 2 at half brightness.
    if (const size_t star = word.find('*'); star != word.npos) {
        paint.shade = ParseNumber(word.substr(star + 1));
        word = word.substr(0, star);
    }
    if (word.size() == kTintPrefix.size() + 1 && word.starts_with(kTintPrefix)) {
        paint.tint = word.back() - '0';
        // "tint9" and "tintx" fail here instead of passing for palette names; "tint12" is a
        // character too long and does become one.
        if (paint.tint < 1 || paint.tint > kTintSlots) Fail("there is no slot '{}'", word);
    } else if (const auto color = ParseHex(word)) {
        paint.color = *color;
    } else {
        paint.paletteName = word;
    }
    return paint;
}

ModelPart ParseModelPart(std::string_view line) {
    Words words(line);
    ModelPart part;
    part.shape = ReadShape(words);
    ReadDimensions(words, part);
    const bool isUse = part.shape == PartShape::Use;
    if (!isUse) part.paint = ParsePaint(words.Take("a colour (hex digits go without a '#')"));
    while (!words.AtEnd()) {
        const std::string_view word = words.Take("a word");
        // Placements go for both kinds of part. Beyond them a `Use` takes only `tints`, since its
        // form, glow and effects come with the vertices of the model it names.
        if (ReadPlacement(word, words, part)) continue;
        const bool known =
            isUse ? ReadTints(word, words, part) : ReadForm(word, words, part) || ReadFinish(word, words, part);
        if (!known) Fail("'{}' means nothing here", word);
    }
    return part;
}

}  // namespace sh
