#pragma once

#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class ConveyorTransformer;
class ItemSink;
class ItemSource;

/// Hands out the bakery's coffee machines and ice-cream makers in turn. The answer is none while all are locked.
class BakeryStaffManager : public SingletonMonoBehavior<BakeryStaffManager> {
public:
    Ref<ItemSink> coffeeSink;
    std::vector<Ref<ItemSource>> coffeeSources;
    Ref<ItemSink> icecreamSink;
    std::vector<Ref<ConveyorTransformer>> icecreamCookers;
    Ref<Object> icecreamServerCheckpoint;

    void Describe(Fields& fields) override;

    Ref<ItemSource> GetNextCoffeeSource();
    Ref<ItemSink> GetNextCoffeeSink() const { return coffeeSink; }

    // These two take turns from the same round, so each moves the other on.
    Ref<ConveyorTransformer> GetNextIcecreamMaker();
    Ref<ItemSource> GetNextIcecreamSource();
    Ref<ItemSink> GetNextIcecreamSink() const { return icecreamSink; }

private:
    int coffeeSourceIndex = 0;
    int icecreamCookersIndex = 0;
};

}  // namespace sh
