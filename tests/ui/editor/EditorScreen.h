#pragma once

#include "model/PresetFile.h"
#include "support/EditRun.h"
#include "support/Screen.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/editor/VyrEffectOnOffButton.h"

#include <gtest/gtest.h>

namespace test
{

/** The editor view on a window, over a headless engine whose cell 5 holds the rich preset. The save question is
    answered by the test. */
class EditorScreen : public testing::Test
{
public:
    static constexpr int cell = 5;

    EditorScreen()
    {
        engine.load (makeRichPreset(), cell);
        openView();
    }

    ~EditorScreen() override { closeView(); }

    /** A view of its own on what the engine plays now, as after a restart. */
    void openView()
    {
        view = std::make_shared<vyr::VyrEditorManager> (device());
        view->askToSave = [this] (const vyr::VyrEditorManager::SaveQuestion& question)
        {
            questions.push_back (question);
            return answer;
        };
        window.add (*view, window.getLocalBounds());
        settle();
    }

    void closeView()
    {
        window.removeAllChildren();
        view.reset();
    }

    vyr::VyrDeviceManager& device() const { return *engine.operator->(); }
    vyr::VyrPresetEffectsEditor& page() const { return view->getPresetPage(); }
    vyr::VyrEditorToolbar& toolbar() const { return *view->getToolbar(); }

    void settle()
    {
        engine.settle();
        handleScreenEvents();
        deliverPostedMessages();
        handleScreenEvents();
    }

    PresetModel readCell() const { return PresetModel::read (device(), device().getCurrentPresetIndex()); }

    /** What the cell's patch file holds, as a model; empty when there is no file. */
    std::optional<PresetModel> readPatchFile (int which)
    {
        deliverPostedMessages();
        vyr::PresetFile content;
        const auto file = engine.getDevice().getPresetManager().getPatchFilePath (which);

        if (! vyr::loadPresetFile (cmn::FileURL (file), content, true).wasOk() || content.entries.empty())
            return std::nullopt;

        const vyr::VyrPresetData preset (getCatalogue(), *content.entries.front().rawData);
        return PresetModel::of (preset);
    }

    /** Selects an effect in the chain as a click would. */
    void selectEffect (int index)
    {
        page().selectChainItem (index);
        settle();
    }

    ScopedLook look;
    HeadlessEngine engine;
    TestWindow window { { 0, 0, 1280, 800 } };
    std::shared_ptr<vyr::VyrEditorManager> view;
    std::vector<vyr::VyrEditorManager::SaveQuestion> questions;
    vyr::VyrEditorManager::SaveAnswer answer { 3, false };
};

} // namespace test
