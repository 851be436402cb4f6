#pragma once

#include <memory>
#include <utility>

// A value kept on the heap, so that the record holding it stays small: for the parts of a node that the
// per-sample pass seldom or never reads. Copies are deep (each copy owns its value), so a record that
// holds one copies like one that held the value inline. Copying and making values allocate: message
// thread only.
namespace tessivane
{
template <typename Value>
class OutOfLine
{
public:
    OutOfLine() = default;
    OutOfLine (const OutOfLine& other)
        : value (other.value != nullptr ? std::make_unique<Value> (*other.value) : nullptr)
    {
    }
    OutOfLine (OutOfLine&&) noexcept = default;
    OutOfLine& operator= (const OutOfLine& other)
    {
        if (this != &other)
            value = other.value != nullptr ? std::make_unique<Value> (*other.value) : nullptr;
        return *this;
    }
    OutOfLine& operator= (OutOfLine&&) noexcept = default;

    // Makes the value (a fresh one in place of any held before) and returns it.
    Value& make() { return *(value = std::make_unique<Value>()); }

    Value* get() const noexcept { return value.get(); }
    Value* operator->() const noexcept { return value.get(); }
    Value& operator*() const noexcept { return *value; }
    explicit operator bool() const noexcept { return value != nullptr; }

private:
    std::unique_ptr<Value> value;
};
} // namespace tessivane
