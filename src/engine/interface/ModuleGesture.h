#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>

namespace tessivane
{
// A gesture that plays a module rather than edits it (a puck thrown by hand), on its way from the
// module's face to the module's processor. The kind defines the payload, a small trivially copyable
// record of its own; the face packs it, and the kind's processor row unpacks it
// (KindProcessor::takeGesture). Everything in between (the canvas, the editor window) carries the
// bytes and names no kind.
class ModuleGesture
{
public:
    static constexpr std::size_t capacity = 32;

    ModuleGesture() = default;

    template <typename Payload>
    [[nodiscard]] static ModuleGesture of (const Payload& payload) noexcept
    {
        static_assert (std::is_trivially_copyable_v<Payload> && sizeof (Payload) <= capacity);
        ModuleGesture gesture;
        std::memcpy (gesture.bytes.data(), &payload, sizeof (Payload));
        gesture.size = sizeof (Payload);
        return gesture;
    }

    // The payload, when the gesture carries one of this record's size; nothing otherwise.
    template <typename Payload>
    [[nodiscard]] std::optional<Payload> as() const noexcept
    {
        static_assert (std::is_trivially_copyable_v<Payload> && sizeof (Payload) <= capacity);
        if (size != sizeof (Payload))
            return std::nullopt;
        Payload payload;
        std::memcpy (&payload, bytes.data(), sizeof (Payload));
        return payload;
    }

    [[nodiscard]] bool empty() const noexcept { return size == 0; }

private:
    alignas (std::max_align_t) std::array<std::byte, capacity> bytes{};
    std::size_t size = 0;
};
} // namespace tessivane
