#pragma once

#include "ui/chain/ChainEditor.h"

namespace cmn
{

/** A small button that sits on a branch's wire, in the colours of its editor. */
class BranchButton : public juce::Button
{
protected:
    BranchButton (const ChainEditor&, const juce::String& name, const juce::String& tooltip);

    virtual juce::Path getFace (juce::Rectangle<float> area) const = 0;
    virtual void paintSymbol (juce::Graphics&, juce::Rectangle<float> area) const = 0;

private:
    void paintButton (juce::Graphics&, bool over, bool down) override;

    const ChainEditor& editor;
};

/** A plus in a disc. */
class BranchAddItemButton final : public BranchButton
{
public:
    explicit BranchAddItemButton (const ChainEditor& owner) : BranchButton (owner, "add_new", owner.getAddItemTooltip())
    {
    }

private:
    juce::Path getFace (juce::Rectangle<float>) const override;
    void paintSymbol (juce::Graphics&, juce::Rectangle<float>) const override;
};

/** Rising bars in a square. */
class BranchOptionsButton final : public BranchButton
{
public:
    explicit BranchOptionsButton (const ChainEditor& owner)
        : BranchButton (owner, "options", owner.getBranchOptionsTooltip())
    {
    }

private:
    juce::Path getFace (juce::Rectangle<float>) const override;
    void paintSymbol (juce::Graphics&, juce::Rectangle<float>) const override;
};

} // namespace cmn
