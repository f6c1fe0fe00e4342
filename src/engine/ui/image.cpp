/*
 * Turns a content value into a picture reference; a name that matches nothing is reported to the
 * reader but kept.
 */
#include "engine/ui/image.h"

#include "engine/content/content_files.h"
#include "engine/scene/engine.h"

namespace sh {

std::filesystem::path Image::File() const {
    return Engine::Current().Setup().content->Root() / "icons" / (name + ".svg");
}

void Image::Read(const Node& node, Reader& reader) {
    constexpr std::string_view kModelPrefix = "model:";
    std::string text;
    ReadValue(node, text, reader);
    if (text.starts_with(kModelPrefix)) {
        *this = OfModel(text.substr(kModelPrefix.size()));
        if (!Engine::Current().Setup().content->Find("models", name)) reader.Error(node, "no model is named " + name);
    } else {
        *this = Icon(text);
        // An empty text means no picture and is no error, whereas `model:` with nothing after it
        // is still looked up.
        if (*this && !std::filesystem::exists(File())) reader.Error(node, "no icon is named " + name);
    }
}

}  // namespace sh
