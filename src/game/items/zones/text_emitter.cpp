/*
 * Plays or stops the `Feedback` found at start; until then, or without one, calls do nothing.
 */
#include "game/items/zones/text_emitter.h"

#include "engine/audio/feedback.h"

namespace sh {

SH_COMPONENT(TextEmitter);

void TextEmitter::OnStart() {
    feedback = Get<Feedback>();
}

void TextEmitter::SetEmitting(bool emit) {
    if (feedback) emit ? feedback->Play() : feedback->Stop();
}

}  // namespace sh
