#include "online/ForumJson.h"

#include <limits>

namespace cmn::forumjson
{

namespace
{
template <typename Int>
Int clampTo (double value)
{
    if (! std::isfinite (value))
        return 0;

    // The largest value converts to a double one past it, which no longer fits: compare before converting.
    constexpr auto lowest = (double) std::numeric_limits<Int>::min(), pastHighest = -lowest;

    if (value >= pastHighest)
        return std::numeric_limits<Int>::max();

    return value <= lowest ? std::numeric_limits<Int>::min() : (Int) value;
}
} // namespace

const juce::DynamicObject* asObject (const juce::var& value)
{
    return value.isObject() ? value.getDynamicObject() : nullptr;
}

juce::var get (const juce::DynamicObject* object, const char* key)
{
    return object != nullptr ? object->getProperty (juce::Identifier (key)) : juce::var();
}

juce::String readText (const juce::DynamicObject* object, const char* key)
{
    const auto value = get (object, key);
    return value.isObject() || value.isArray() ? juce::String() : value.toString();
}

bool readBool (const juce::DynamicObject* object, const char* key)
{
    const auto value = get (object, key);

    if (value.isDouble())
        return std::isfinite ((double) value) && (double) value != 0.0;

    return value.isBool() || value.isInt() || value.isInt64() || value.isString() ? (bool) value : false;
}

juce::int64 readInt64 (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isBool())
        return (juce::int64) value;

    if (value.isDouble())
        return clampTo<juce::int64> ((double) value);

    if (value.isString())
    {
        // Digits beyond the range would wrap in the text's own reader.
        const auto text = value.toString().trim();
        return text.containsOnly ("+-0123456789") && text.length() < 19 ? text.getLargeIntValue()
                                                                        : clampTo<juce::int64> (text.getDoubleValue());
    }

    return 0;
}

int readInt (const juce::var& value)
{
    const auto wide = readInt64 (value);
    return (int) std::clamp<juce::int64> (wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int readInt (const juce::DynamicObject* object, const char* key)
{
    return readInt (get (object, key));
}

juce::int64 readSecondsAsMs (const juce::DynamicObject* object, const char* key)
{
    constexpr auto limit = std::numeric_limits<juce::int64>::max() / 1000;
    return std::clamp (readInt64 (get (object, key)), -limit, limit) * 1000;
}

} // namespace cmn::forumjson
