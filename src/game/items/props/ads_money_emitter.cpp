#include "game/player/money/money_emitter.h"

namespace sh {
namespace {

/// Throws one burst of money shortly after the scene starts. Only content refers to it.
class AdsMoneyEmitter : public MoneyEmitter {
public:
    int emitOnStartValue = 1;
    int emitOnStartPieces = 20;
    float emitDelay = 0;

    void Describe(Fields& fields) override {
        MoneyEmitter::Describe(fields);
        fields.Optional("emitOnStartValue", emitOnStartValue)
            .Optional("emitOnStartPieces", emitOnStartPieces)
            .Optional("emitDelay", emitDelay);
    }

private:
    static constexpr float kLeadIn = 2;

    void OnStart() override {
        After(kLeadIn + emitDelay, [this] { EmitMoney(emitOnStartValue, emitOnStartPieces); });
    }
};

}  // namespace

SH_COMPONENT(AdsMoneyEmitter);

}  // namespace sh
