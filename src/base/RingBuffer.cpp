#include "base/RingBuffer.h"

#include <algorithm>

namespace cmn
{

RingBuffer::RingBuffer (int capacity) : size (std::max (capacity, 0) + 1), buffer ((size_t) size) {}

int RingBuffer::getNumReadable() const noexcept
{
    return wrap (writer.load (std::memory_order_acquire) - reader.load (std::memory_order_acquire) + size);
}

int RingBuffer::write (const float* source, int count) noexcept
{
    const auto start = writer.load (std::memory_order_relaxed);
    const auto total = std::clamp (count, 0, getNumWritable());
    const auto beforeEnd = std::min (total, size - start);

    std::copy_n (source, beforeEnd, buffer.data() + start);
    std::copy_n (source + beforeEnd, total - beforeEnd, buffer.data());

    writer.store (wrap (start + total), std::memory_order_release);
    return total;
}

int RingBuffer::read (float* destination, int count) noexcept
{
    return skip (copyReadable (destination, count));
}

int RingBuffer::peek (float* destination, int count) const noexcept
{
    const auto copied = copyReadable (destination, count);
    std::fill_n (destination + copied, count - copied, 0.0f);
    return copied;
}

int RingBuffer::skip (int count) noexcept
{
    const auto total = std::clamp (count, 0, getNumReadable());
    reader.store (wrap (reader.load (std::memory_order_relaxed) + total), std::memory_order_release);
    return total;
}

void RingBuffer::reset() noexcept
{
    reader.store (writer.load (std::memory_order_acquire), std::memory_order_release);
}

std::unique_ptr<RingBuffer> RingBuffer::copyWithCapacity (int newCapacity) const
{
    auto copy = std::make_unique<RingBuffer> (newCapacity);
    copy->writer = copyReadable (copy->buffer.data(), copy->getCapacity());
    return copy;
}

int RingBuffer::copyReadable (float* destination, int count) const noexcept
{
    const auto start = reader.load (std::memory_order_relaxed);
    const auto total = std::clamp (count, 0, getNumReadable());
    const auto beforeEnd = std::min (total, size - start);

    std::copy_n (buffer.data() + start, beforeEnd, destination);
    std::copy_n (buffer.data(), total - beforeEnd, destination + beforeEnd);
    return total;
}

} // namespace cmn
