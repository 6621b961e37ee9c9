#pragma once

#include "ui/chain/ChainScreen.h"
#include "ui/editor/VyrSideEditorHost.h"

namespace test
{

/** Stands in for the editor view around the side bars: a window with the preset's chain, which makes the tiles, and
    a note of everything that the lists ask of the view. Imports go to the device's file manager, as the view's do. */
class SideHost : public ChainPage, public vyr::VyrSideEditorHost
{
public:
    explicit SideHost (vyr::VyrDeviceManager& manager) : deviceManager (manager)
    {
        chain.buildChainView();
        chain.addListener (this);
        add (chain, { 0, 0, 700, 300 });
        chain.buildChain (preset = vyr::VyrPresetData::createEmpty());
        chain.zoomToFit (true);
    }

    ~SideHost() override { chain.removeListener (this); }

    vyr::VyrDeviceManager& getDeviceManager() const override { return deviceManager; }
    juce::Component& getViewComponent() override { return *this; }

    bool queryClose (bool) override
    {
        requests.emplace_back ("query");
        return allowLeaving;
    }

    bool canPaste() const override { return pasteReady; }

    cmn::ChainItemPtr createChainItemForEffect (int typeId) override
    {
        return chain.createItem (deviceManager.getEffectFactory()->createEffectInfo (typeId), true);
    }

    void collapseSideBars() override { ++collapses; }

    void renamePresetCell (int cell, const juce::String& name) override
    {
        requests.push_back ("rename " + juce::String (cell) + " " + name);
    }

    void importPresetFileToCell (const juce::String& path, int cell) override
    {
        requests.push_back ("import " + juce::File (path).getFileName() + " " + juce::String (cell));
        deviceManager.getDevice()->getFileManager().importPresetFile (juce::File (path), cell);
    }

    void movePresetCell (int from, int to) override
    {
        requests.push_back ("move " + juce::String (from) + " " + juce::String (to));
    }

    std::vector<juce::String> takeRequests() { return std::exchange (requests, {}); }

    vyr::VyrDeviceManager& deviceManager;
    vyr::VyrChainEditor chain { *deviceManager.getDevice(), false };
    bool allowLeaving = true, pasteReady = false;
    int collapses = 0;
};

} // namespace test
