#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/foundation/core/singleton.h"

namespace sh {

class ObjectPooler;

/// Keeps the money that lies about in the restaurant through a close, a change of scene and a kill: the pieces on the
/// floor and those falling to it, what has still to be thrown there, and what the staff carry to the pile. It is put
/// back on the floor when the restaurant opens again.
///
/// Its record goes after the wallet's, as a pile's does: the money that a kill finds in both was just collected.
class FloorMoney : public SingletonMonoBehavior<FloorMoney> {
public:
    Ref<ObjectPooler> pooler;  ///< Of the pieces that are thrown onto the floor.

    void Describe(Fields& fields) override;

    // These do nothing in a scene without one.

    /// Money that is about to be thrown onto the floor at about `spot`, piece by piece: it counts as lying there until
    /// `Thrown` has been told of all of it. Answers the number by which to tell it. The record is stored at once, so
    /// that a record stored after it that no longer owes the money is written after it.
    static int Expect(Vec3 spot, std::int64_t value, bool receiveExperience);
    static void Thrown(int expected, std::int64_t share);
    /// What `carrier` holds of the floor's money now, `withExperience` of it earning experience.
    static void Carry(Ref<Object> carrier, std::int64_t value, std::int64_t withExperience);

    /// All of it, in pieces, in flight, in hand and still to come.
    std::int64_t GetValue() const;

    /// A piece has come onto the floor or left it. The floor is counted again only after such news, as counting a
    /// crowded floor takes a while.
    static void NoteChange() { ++changes; }

private:
    /// Money at one spot of the floor.
    struct Heap {
        Vec3 at;
        std::int64_t value = 0;
        bool receiveExperience = true;

        void Describe(Fields& fields);
        bool IsSound() const;
    };

    struct SavedData {
        std::vector<Heap> heaps;

        void Describe(Fields& fields) { fields.Optional("heaps", heaps); }
        bool IsSound() const;
    };

    /// What changes with every piece that comes or goes, so that the record is written only when it has changed.
    struct Tally {
        std::int64_t value = 0;
        std::int64_t withExperience = 0;
        int heaps = 0;

        bool operator==(const Tally&) const = default;
    };

    struct Armful {
        Ref<Object> carrier;
        std::int64_t value = 0;
        std::int64_t withExperience = 0;
    };

    void OnStart() override;
    void SaveIfChanged();

    static std::string SaveDataId();
    void PutBack(const Heap& heap);
    /// Each piece, each amount still to be thrown and each armful, as a heap of its own.
    void ForEachHeap(const std::function<void(const Heap&)>& visit) const;
    Tally Count() const;
    SavedData Gather() const;
    void Save();

    static inline std::uint64_t changes = 0;

    std::map<int, Heap> expected;
    int lastExpected = 0;
    std::vector<Armful> armfuls;
    Tally saved;
    std::uint64_t changesCounted = 0;
};

}  // namespace sh
