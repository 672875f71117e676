#include "app/StateHash.h"

#include "engine/core/GameObject.h"
#include "game/blocks/Inventory.h"
#include "game/level/LevelManager.h"
#include "game/race/RaceServices.h"
#include "game/racers/Character.h"

#include <cstdio>
#include <cstring>

namespace Vorn {
namespace {

// A float's exact bits (std::bit_cast, where the standard library has it).
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// Takes the low byte first, so 0x0102 goes in as 02, 01, 00, 00 on any machine.
void StateHash::Add(std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        _value ^= (word >> shift) & 0xffu;
        _value *= 1099511628211ull;  // FNV-1a 64 prime
    }
}

std::uint64_t StateHash::OfRun() {
    StateHash hash;
    const LevelManager* level = LevelManager::Instance();
    hash.Add(level ? static_cast<std::uint32_t>(level->Characters().size()) : 0u);
    if (level) {
        for (const Engine::Ref<Character>& ref : level->Characters()) {
            const Character* racer = ref.Get();
            hash.Add(racer ? 1u : 0u);
            if (!racer) continue;
            Engine::Vec3 p = racer->transform().position();
            for (float coordinate : {p.x, p.y, p.z}) hash.Add(Bits(coordinate));
            const Inventory* stack = racer->Inventory();
            hash.Add(static_cast<std::uint32_t>(stack ? stack->blocksCount() : -1));
        }
    }
    hash.Add(static_cast<std::uint32_t>(RaceServices::SavedMoney()));
    hash.Add(static_cast<std::uint32_t>(RaceServices::SavedLevel()));
    return hash._value;
}

std::string StateHash::Text(std::uint64_t hash) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string StateHash::Line(std::uint64_t hash) {
    char text[40];
    std::snprintf(text, sizeof text, "replay hash: %016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace Vorn
