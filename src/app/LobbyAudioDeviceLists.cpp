#include "app/LobbyAudioDeviceParts.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

using TickList = LobbyAudioDevicesPage::TickListBox;
using ChannelList = LobbyAudioDevicesPage::ChannelSelectorListBox;
using MidiList = LobbyAudioDevicesPage::MidiInputSelectorComponentListBox;
using Meter = LobbyAudioDevicesPage::DeviceManagerInputLevelMeter;

namespace
{
int listRowHeight()
{
    return juce::jmax (1, textHeightUnits (1.25f));
}

void paintTickRow (juce::Graphics& g, juce::Component& list, const juce::String& text, int tickX, int width, int height,
                   bool selected, bool active)
{
    auto& look = currentLookAndFeel();
    look.fillItemBackground (g, { 0, 0, width, height }, selected, false);

    const auto side = (float) height * 0.75f;
    look.drawTickBox (g, list, (float) tickX - side, ((float) height - side) * 0.5f, side, side, active, true, true,
                      false);

    const auto alpha = active ? 1.0f : 0.6f;
    g.setFont (look.baseFont);
    g.setColour (look.textColour.withMultipliedAlpha (alpha));
    g.drawText (text, tickX, 0, width - tickX - 2, height, juce::Justification::centredLeft, true);
}

void paintListFrame (juce::Graphics& g, juce::ListBox& list, bool empty, const juce::String& noItemsMessage)
{
    auto& look = currentLookAndFeel();
    g.setColour (look.outlineColour);
    g.drawRect (list.getLocalBounds(), 1);

    if (empty)
    {
        g.setColour (juce::Colour (0xff808080));
        g.setFont (look.baseFont);
        g.drawText (noItemsMessage, 0, 0, list.getWidth(), list.getHeight() / 2, juce::Justification::centred, true);
    }
}
} // namespace

//==============================================================================
ChannelList::ChannelSelectorListBox (const SetupDetails& details, Kind listKind, const juce::String& message)
    : TickListBox (message),
      setup (details),
      kind (listKind)
{
    setModel (this);
    refresh();
    setRowHeight (listRowHeight());
    setOutlineThickness (1);
}

juce::String ChannelList::getNameForChannelPair (const juce::String& a, const juce::String& b)
{
    juce::String common;

    for (int length = a.length() - 1; length > 0; --length)
        if (a.substring (0, length).equalsIgnoreCase (b.substring (0, length)))
        {
            common = a.substring (0, length);
            break;
        }

    while (common.isNotEmpty() && ! juce::CharacterFunctions::isWhitespace (common.getLastCharacter()))
        common = common.dropLastCharacters (1);

    return a.trim() + " + " + b.substring (common.length()).trim();
}

void ChannelList::refresh()
{
    items.clear();

    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        const auto names = kind == inputChannels ? device->getInputChannelNames() : device->getOutputChannelNames();

        if (setup.useStereoPairs)
        {
            for (int i = 0; i < names.size(); i += 2)
                items.add (i + 1 < names.size() ? getNameForChannelPair (names[i], names[i + 1]) : names[i].trim());
        }
        else
            items = names;
    }

    updateContent();
    repaint();
}

int ChannelList::getBestHeight (int maxHeight)
{
    const auto rowHeight = getRowHeight();
    return rowHeight * juce::jlimit (2, juce::jmax (2, maxHeight / rowHeight), getNumRows())
           + 2 * getOutlineThickness();
}

bool ChannelList::isRowActive (int row) const
{
    const auto config = setup.manager->getAudioDeviceSetup();
    const auto& bits = kind == inputChannels ? config.inputChannels : config.outputChannels;
    return setup.useStereoPairs ? bits[2 * row] || bits[2 * row + 1] : bits[row];
}

void ChannelList::flipBit (juce::BigInteger& bits, int bit, int least, int most)
{
    const auto count = bits.countNumberOfSetBits();

    if (bits[bit])
    {
        if (count > least)
            bits.clearBit (bit);

        return;
    }

    if (count >= most)
    {
        const auto lowest = bits.getHighestBit() >= 0 ? bits.findNextSetBit (0) : -1;
        bits.clearBit (lowest >= 0 && lowest < bit ? lowest : bits.getHighestBit());
    }

    bits.setBit (bit);
}

void ChannelList::flipEnablement (int row)
{
    if (row < 0 || row >= items.size())
        return;

    auto config = setup.manager->getAudioDeviceSetup();
    const auto isInput = kind == inputChannels;
    auto& channels = isInput ? config.inputChannels : config.outputChannels;
    const auto least = isInput ? juce::jmax (1, setup.minNumInputChannels / 2) : setup.minNumOutputChannels / 2;
    const auto most = isInput ? setup.maxNumInputChannels / 2 : setup.maxNumOutputChannels / 2;

    (isInput ? config.useDefaultInputChannels : config.useDefaultOutputChannels) = false;

    if (setup.useStereoPairs)
    {
        juce::BigInteger pairs;

        for (int k = 0; k < 128; ++k)
            pairs.setBit (k, channels[2 * k] || channels[2 * k + 1]);

        flipBit (pairs, row, least, most);

        for (int channel = 0; channel < 256; ++channel)
            channels.setBit (channel, pairs[channel / 2]);
    }
    else
        flipBit (channels, row, isInput ? setup.minNumInputChannels : setup.minNumOutputChannels,
                 isInput ? setup.maxNumInputChannels : setup.maxNumOutputChannels);

    // When the device will not open with these channels, JUCE closes it and keeps them as its setup, so the ticks show
    // what was asked for; the error box says why nothing plays.
    reportOpenError (setup.manager->setAudioDeviceSetup (config, true));
    repaint();
}

TickList::TickListBox (const juce::String& message) : juce::ListBox ({}, nullptr), noItemsMessage (message) {}

void TickList::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < items.size())
        paintTickRow (g, *this, items[row], getTickX(), width, height, selected, isRowActive (row));
}

void TickList::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    selectRow (row);

    if (event.x < getTickX())
        flipEnablement (row);
}

void TickList::paint (juce::Graphics& g)
{
    if (std::exchange (firstPaint, false))
        updateContent();

    g.fillAll (currentLookAndFeel().findColour (juce::ListBox::backgroundColourId));
}

void TickList::paintOverChildren (juce::Graphics& g)
{
    paintListFrame (g, *this, items.isEmpty(), noItemsMessage);
}

//==============================================================================
MidiList::MidiInputSelectorComponentListBox (juce::AudioDeviceManager& manager, const juce::String& message)
    : TickListBox (message),
      deviceManager (manager),
      devices (juce::MidiInput::getAvailableDevices())
{
    for (const auto& device : devices)
        items.add (device.name);

    setModel (this);
    setRowHeight (listRowHeight());
    setOutlineThickness (1);
}

int MidiList::getTickX() const
{
    return getRowHeight() + textHeightUnits (0.25f);
}

bool MidiList::isRowActive (int row) const
{
    return deviceManager.isMidiInputDeviceEnabled (devices[row].identifier);
}

void MidiList::flipEnablement (int row)
{
    if (row < 0 || row >= items.size())
        return;

    const auto& id = devices.getReference (row).identifier;
    deviceManager.setMidiInputDeviceEnabled (id, ! deviceManager.isMidiInputDeviceEnabled (id));
    repaint();
}

//==============================================================================
Meter::DeviceManagerInputLevelMeter (juce::AudioDeviceManager& deviceManager)
    : manager (deviceManager),
      levelGetter (deviceManager.getInputLevelGetter())
{
    startTimer (50);
}

void Meter::update (juce::int64 nowMs)
{
    if (! isShowing())
    {
        level = 0.0;
        return;
    }

    const auto newLevel = levelGetter->getCurrentLevel();

    if (newLevel > 0.96)
        lastClipMs = nowMs;

    const auto newClipped = nowMs - lastClipMs < 3000;

    if (std::abs (newLevel - level) > 0.005 || newClipped != clipped)
    {
        level = newLevel;
        clipped = newClipped;
        repaint();
    }
}

void Meter::paint (juce::Graphics& g)
{
    currentLookAndFeel().drawLevelBar (g, getLocalBounds(), std::sqrt (level), clipped, true);
}

} // namespace cmn
