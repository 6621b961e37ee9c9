// Linked once with each of the two stores.

#include "base/BinResManager.h"
#include "res/Inventory.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using cmn::BinResManager;

bool isPluginStore()
{
    constexpr cmn::ResourceId firstDrumSound { 182 };
    return firstDrumSound == 0;
}

bool isFlac (const juce::MemoryBlock& bytes, size_t headerSize = 0)
{
    const std::unique_ptr<juce::AudioFormatReader> reader (juce::FlacAudioFormat().createReaderFor (
        new juce::MemoryInputStream (bytes.begin() + headerSize, bytes.getSize() - headerSize, false), true));

    return reader != nullptr && reader->lengthInSamples > 0;
}

bool startsWith (const juce::MemoryBlock& bytes, std::string_view magic)
{
    return std::string_view (bytes.begin(), bytes.getSize()).starts_with (magic);
}

bool decodes (std::string_view kind, const juce::MemoryBlock& bytes)
{
    constexpr size_t impulseHeaderSize = 9;
    juce::MemoryInputStream stream (bytes, false);

    if (kind == "image")
        return juce::ImageFileFormat::loadFrom (stream).isValid();

    if (kind == "svg")
    {
        const auto icon = juce::Drawable::createFromImageData (bytes.getData(), bytes.getSize());
        return icon != nullptr && icon->getNumChildComponents() > 0;
    }

    if (kind == "flac")
        return isFlac (bytes);

    if (kind == "impulse")
        return startsWith (bytes, "KVIR") && isFlac (bytes, impulseHeaderSize);

    if (kind == "midi")
        return juce::MidiFile().readFrom (stream);

    if (kind == "preset")
        return startsWith (bytes, "VRD1");

    if (kind == "table")
        return bytes.getSize() % sizeof (float) == 0;

    if (kind == "xml")
        return juce::parseXML (bytes.toString()) != nullptr;

    return kind == "text" && juce::CharPointer_UTF8::isValidString (bytes.begin(), (int) bytes.getSize());
}
} // namespace

TEST (ResourceStore, EveryNamedResourceHasContentThatDecodes)
{
    for (const auto& item : res::inventory)
    {
        for (int index = 0; index < item.ids.size; ++index)
        {
            SCOPED_TRACE (testing::Message() << item.name << '[' << index << ']');
            const int id = item.ids[index];
            juce::MemoryBlock bytes;

            ASSERT_EQ (BinResManager::getResource (id, bytes), item.isInPlugin || ! isPluginStore());

            if (id == 0)
                continue;

            ASSERT_FALSE (bytes.isEmpty());
            EXPECT_TRUE (decodes (item.kind, bytes));

            const auto isStoredRaw =
                bytes.matches (BinResManager::getStoredData (id), (size_t) BinResManager::getStoredSize (id));
            EXPECT_TRUE (isStoredRaw || item.kind != std::string_view ("image"));
        }
    }
}

TEST (ResourceStore, IdsRunFromOneToTheLastExceptTheRetiredOne)
{
    const auto last = isPluginStore() ? 1478 : 1648;
    const auto retired = isPluginStore() ? 1373 : 1531;

    for (int id = -1; id <= last + 1; ++id)
    {
        SCOPED_TRACE (id);
        const auto isValid = id >= 1 && id <= last && id != retired;
        juce::MemoryBlock bytes ("kept", 4);

        EXPECT_EQ (BinResManager::getResource (id, bytes), isValid);
        EXPECT_EQ (BinResManager::getStoredData (id) != nullptr, isValid);
        EXPECT_EQ (BinResManager::getStoredSize (id) == -1, ! isValid);
        EXPECT_EQ (BinResManager::getDataSize (id), isValid ? (int) bytes.getSize() : -1);
        EXPECT_TRUE (isValid || bytes.toString() == "kept");
    }
}

TEST (ResourceStore, ConstantsResolveToTheLinkedStoresNumbering)
{
    constexpr std::pair<int, int> standaloneAndPluginIds[] {
        { 1, 16 },    { 30, 45 },     { 31, 1 },      { 42, 12 },  { 181, 181 },   { 339, 0 },
        { 340, 182 }, { 1525, 1367 }, { 1550, 1392 }, { 1562, 0 }, { 1563, 1393 }, { 1648, 1478 },
    };

    for (const auto& [standalone, plugin] : standaloneAndPluginIds)
        EXPECT_EQ ((int) cmn::ResourceId { standalone }, isPluginStore() ? plugin : standalone);
}
