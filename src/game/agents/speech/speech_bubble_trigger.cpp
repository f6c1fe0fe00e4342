#include "game/agents/speech/speech_bubble_trigger.h"

namespace sh {

SH_COMPONENT(CustomerSpeechBubbleTrigger);
SH_COMPONENT(StaffSpeechBubbleTrigger);

}  // namespace sh
