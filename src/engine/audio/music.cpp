#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/scene/component.h"

namespace sh {

/// Chooses the tune for as long as it is enabled.
class Music : public Component {
public:
    Ref<Sound> tune;

    void Describe(Fields& fields) override { fields.Required("tune", tune); }

private:
    void OnEnable() override { Use<Audio>().SetTune(tune); }
    void OnDisable() override { Use<Audio>().SetTune(nullptr); }
};
SH_COMPONENT(Music);

}  // namespace sh
