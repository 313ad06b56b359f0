#pragma once
// `--slot N`: the game goes from start-up straight into save slot N, as
// Continue does on the title's slot card, without the title's keys. An empty
// slot gets a new character with the creation panel's first choices (first
// looks, the first three offered traits) from a seeded roll; a slot whose
// files do not load is left as it is, on the title with a note. For tools:
// benchmarks and tests measure the world this way.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}
struct playerInitData;

namespace slotStart {

inline constexpr const char* kName = "Wanderer";
inline constexpr const char* kTeam = "Lone Pines";
// The roll's seed when the run has none of its own.
inline constexpr std::uint64_t kRollSeed = 1;

// The creation data of a character made on the panel's first choices; the
// attributes and offered traits are rolled from `seed` (the random source
// then goes on as before), or from the run's random source without one.
std::shared_ptr<playerInitData> firstChoices(std::optional<std::uint64_t> seed);

// Waits for the title (start-up done, the menu up), then enters slot `slot`
// (0, 1 or 2) once. Returns the hook's id.
int install(engine::Engine& engine, int slot);

// Enters the slot now; false when the central object is not up yet.
bool enterNow(int slot, std::optional<std::uint64_t> rollSeed);

}  // namespace slotStart
