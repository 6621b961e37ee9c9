#pragma once

#include <juce_core/juce_core.h>

/*  Reading values out of a forum reply. The server is not trusted: a number may come as text, out of range or not
    finite, so every value is clamped into its type instead of being cast.
*/
namespace cmn::forumjson
{

/** The object that the value holds, or null for anything else. */
const juce::DynamicObject* asObject (const juce::var&);

juce::var get (const juce::DynamicObject*, const char* key);

juce::String readText (const juce::DynamicObject*, const char* key);
bool readBool (const juce::DynamicObject*, const char* key);
juce::int64 readInt64 (const juce::var&);
int readInt (const juce::var&);
int readInt (const juce::DynamicObject*, const char* key);

/** Unix seconds as milliseconds, clamped so that the product fits. */
juce::int64 readSecondsAsMs (const juce::DynamicObject*, const char* key);

} // namespace cmn::forumjson
