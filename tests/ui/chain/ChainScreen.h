#pragma once

#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "ui/chain/VyrChainEditor.h"

#include <gmock/gmock.h>

namespace test
{

/** Waits until nothing glides or fades any more. */
inline void letChainSettle()
{
    handleScreenEvents();

    if (! waitUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }))
        throw std::runtime_error ("The chain does not come to rest");
}

/** The layout shifts under a drag, so the pointer follows its target as a user's would. The button stays down. */
inline void carry (Spot from, const std::function<Spot()>& getTarget)
{
    constexpr int corrections = 4;

    moveMouse (from);
    pressMouse();
    moveMouse (from.translated (8, 0));

    for (int i = 0; i < corrections; ++i)
    {
        moveMouse (getTarget().translated (i % 2, 0));
        letChainSettle();
    }
}

inline void drop (const juce::DragAndDropContainer& container)
{
    releaseMouse();
    EXPECT_TRUE (waitUntil ([&] { return ! container.isDragAndDropActive(); }));
    letChainSettle();
}

/** Clicks through the open menu and its submenus. */
inline void chooseFromMenu (std::initializer_list<juce::String> path)
{
    for (const auto& text : path)
    {
        juce::Component* item = nullptr;

        const auto findItem = [&]
        {
            if (const auto* menu = juce::Component::getCurrentlyModalComponent())
                for (auto* child : menu->getChildren())
                    if (const auto* handler = child->getAccessibilityHandler(); handler && handler->getTitle() == text)
                        item = child;

            return item != nullptr;
        };

        ASSERT_TRUE (waitUntil (findItem)) << text;
        letTimePass (300);
        moveMouse (Spot (*item).translated (-4, 0));
        click (*item);
    }

    ASSERT_TRUE (waitUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    letChainSettle();
}

/** Stands in for the preset's page: it keeps the preset that the chain last reported, and notes what it is asked. */
class ChainPage : public TestWindow, public vyr::VyrChainHost, public cmn::ChainEditorListener
{
public:
    ChainPage() : TestWindow ({ 10, 100, 1260, 620 }) {}

    std::shared_ptr<vyr::VyrPresetData> preset;
    std::vector<juce::String> requests;

private:
    void note (const char* request, std::initializer_list<int> arguments)
    {
        requests.emplace_back (request);

        for (const auto argument : arguments)
            requests.back() << " " << argument;
    }

    bool isEditorPageShown() const override { return true; }
    void effectStateChanged (int effect, bool on) override { note ("switch", { effect, on }); }
    void toggleEffectState (int effect) override { note ("toggle", { effect }); }
    void effectParameterChanged (int effect, int param, int step) override { note ("set", { effect, param, step }); }
    void resetEffectParameters (int effect) override { note ("reset", { effect }); }
    void showEffectProperties (const vyr::VyrEffectInfo& effect, juce::Rectangle<int>) override
    {
        requests.push_back ("properties " + effect.getName());
    }

    void chainContentChanged (cmn::ChainEditor* editor) override
    {
        preset = vyr::VyrPresetData::createEmpty();
        dynamic_cast<vyr::VyrChainEditor&> (*editor).fillEffectList (*preset);
    }
};

class ChainScreen : public testing::Test
{
protected:
    ChainScreen()
    {
        editor.buildChainView();
        editor.addListener (&page);
        page.add (editor, { 0, 0, page.getWidth(), 360 });
    }

    void show (std::shared_ptr<vyr::VyrPresetData> preset)
    {
        editor.buildChain (page.preset = std::move (preset));
        editor.zoomToFit (true);
        letChainSettle();
    }

    void showBypassSwitches()
    {
        engine.services->getSettings().setValue (vyr::VyrChainEditor::bypassSwitchesKey, true);
        handleScreenEvents();
    }

    cmn::ChainItemComp& item (int index) { return *editor.getAllItems (true).at ((size_t) index); }
    cmn::ChainSegment& splitter (int index) { return dynamic_cast<cmn::ChainSegment&> (item (index)); }

    ScopedLook look;
    HeadlessEngine engine;
    ChainPage page;
    vyr::VyrChainEditor editor { engine.getDevice(), false };
};

} // namespace test
