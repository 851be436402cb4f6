#pragma once

// The pads and buttons held down on the canvas, one for each pointer or finger that holds one, so that
// several fingers can play a chord across a pad face. The canvas plays a pad on when a finger takes it
// and off when the last finger on it lets go; this part only keeps who holds what and says which pads
// to play off. Message thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tessivane
{
class HeldPads
{
public:
    // One pad (or gate button) of one module instance.
    struct Pad
    {
        int moduleId = 0;
        int pad = 0;
        std::uint64_t token = 0;

        bool operator== (const Pad&) const = default;
    };

    bool empty() const noexcept { return byFinger.empty(); }
    std::size_t fingers() const noexcept { return byFinger.size(); }
    bool heldBy (int finger) const noexcept { return byFinger.count (finger) != 0; }
    // Whether any finger holds `pad`.
    bool isHeld (const Pad& pad) const noexcept;

    // `finger` holds `pad` (in place of what it held before).
    void hold (int finger, const Pad& pad) { byFinger[finger] = pad; }
    // `finger` lets go: the pad to play off, unless another finger still holds it.
    [[nodiscard]] std::optional<Pad> lift (int finger);
    // Every finger lets go: what each held, to play off.
    std::vector<Pad> releaseAll();
    // The fingers whose pads `keep` refuses let go: what they held, to play off.
    template <typename Keep>
    std::vector<Pad> releaseUnless (Keep&& keep)
    {
        std::vector<Pad> released;
        for (auto entry = byFinger.begin(); entry != byFinger.end();)
            if (keep (entry->second))
                ++entry;
            else
            {
                released.push_back (entry->second);
                entry = byFinger.erase (entry);
            }
        return released;
    }

    // The pads held on one module instance, bit i for pad i (pads 0..31).
    std::uint32_t heldOn (int moduleId, std::uint64_t token) const noexcept;

private:
    std::map<int, Pad> byFinger; // pointer source index -> the pad it holds
};
} // namespace tessivane
