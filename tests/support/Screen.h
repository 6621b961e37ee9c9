#pragma once

#include "support/MessageLoop.h"
#include "support/UserInput.h"
#include "widgets/look/VyrVordaLookAndFeel.h"

namespace test
{

/** Makes a look JUCE's default for as long as it lives. Declare it before the components. */
class ScopedLook
{
public:
    explicit ScopedLook (std::unique_ptr<cmn::BaseLookAndFeel> = std::make_unique<vyr::VyrVordaLookAndFeel>());

    /** Also ends whatever menus and dialogs the test has left open. */
    ~ScopedLook();

    cmn::BaseLookAndFeel* operator->() const noexcept { return look.get(); }

private:
    std::unique_ptr<cmn::BaseLookAndFeel> look;
};

/** An empty window on the screen that has the keyboard focus. */
class TestWindow : public juce::Component
{
public:
    explicit TestWindow (juce::Rectangle<int> screenBounds = { 100, 100, 800, 600 });

    void add (juce::Component& child, juce::Rectangle<int> bounds);

    /** Adds a new component that lives as long as the window. */
    template <typename Type, typename... Arguments>
    Type& make (juce::Rectangle<int> bounds, Arguments&&... arguments)
    {
        auto* child = new Type (std::forward<Arguments> (arguments)...);
        add (*owned.add (child), bounds);
        return *child;
    }

    void paint (juce::Graphics&) override;

private:
    juce::OwnedArray<juce::Component> owned;
};

/** The display has no window manager, except while one of these lives. Declare it before the windows. */
class WindowManager
{
public:
    WindowManager();
    ~WindowManager() { process.kill(); }

private:
    juce::ChildProcess process;
};

/** Every component of a type below the root, depth first. */
template <typename Type>
std::vector<Type*> findAll (const juce::Component& root)
{
    std::vector<Type*> found;

    for (auto* child : root.getChildren())
    {
        if (auto* match = dynamic_cast<Type*> (child))
            found.push_back (match);

        std::ranges::copy (findAll<Type> (*child), std::back_inserter (found));
    }

    return found;
}

/** The first of them. Throws if there is none. */
template <typename Type>
Type& find (const juce::Component& root)
{
    return *findAll<Type> (root).at (0);
}

/** The button with this text or tooltip. Throws if there is none. */
juce::Button& findButton (const juce::Component& root, const juce::String& text);

/** Waits for a modal component of this type to come to the top. A menu is a plain juce::Component. Throws if none does.
 */
template <typename Type = juce::Component>
Type& waitForModal()
{
    const auto getTop = [] { return dynamic_cast<Type*> (juce::Component::getCurrentlyModalComponent()); };

    if (! waitUntil ([&] { return getTop() != nullptr; }))
        throw std::runtime_error ("No such modal component has opened");

    handleScreenEvents();

    // The events may have closed it again.
    if (getTop() == nullptr)
        throw std::runtime_error ("The modal component has closed again");

    return *getTop();
}

/** Paints a component. If the environment variable VORDA_SNAPSHOTS names a folder, a named picture is also written
    there as <name>.png, to be looked at.
*/
juce::Image takeSnapshot (juce::Component&, const juce::String& name = {});

/** Writes the image as a snapshot, when a name is given and VORDA_SNAPSHOTS names a folder. */
juce::Image saveSnapshot (const juce::Image&, const juce::String& name);

/** What the X server shows in an area of the screen, windows of other toolkits and processes too. */
juce::Image grabScreen (juce::Rectangle<int> screenArea, const juce::String& name = {});

int countPixels (const juce::Image&, juce::Colour);

} // namespace test
