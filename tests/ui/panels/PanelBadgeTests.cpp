#include "PanelPage.h"
#include "PanelPrints.h"

using namespace test;
using namespace vyr;

namespace
{

struct PanelBadges : testing::Test
{
    ScopedLook look;
    HeadlessEngine engine;
    PanelPage page { engine };
};

std::shared_ptr<VyrEffectInfo> makeAssigned (EffectTypeId typeId)
{
    auto effect = makeEffect (typeId);

    for (int position = 0; position < (int) effect->getParams().size(); ++position)
        for (const auto list : { AssignmentList::controller, AssignmentList::automation })
            effect->setAssignment (list, position, position, 0.0, 1.0);

    return effect;
}

/** Each lamp that lies over printed words or another control, named with what it covers. */
std::vector<std::string> findCoveringLamps (const PanelPage& page)
{
    const auto& panel = *page.panel;
    const auto& layout = panel.getLayout();
    const auto& print = findPrint (panel.getPicture().name);
    const auto name = juce::String (panel.getPicture().name) + " ";
    std::vector<std::string> covering;

    if (print.controlCount != (int) layout.places.size())
        throw std::runtime_error ("The print's controls are not the layout's");

    for (const auto& editor : page.editors)
    {
        if (editor->getBounds().isEmpty())
            continue;

        const auto* own = layout.findParameter (editor->getParameter()->getIndex());
        const auto lamps = findAll<ControllerLed> (*editor);
        const auto what = name + editor->getParameter()->getName() + " ";
        EXPECT_EQ (lamps.size(), page.isPlugIn ? 2u : 1u) << what;

        for (const auto* lamp : lamps)
        {
            const auto shown = lamp->getBounds() + editor->getPosition();
            const auto which = what + lamp->getName() + " lamp over ";

            // Whole, as a lamp cut short by its editor's edge cannot be read.
            if (! editor->getBounds().contains (shown) || shown.getHeight() != cmn::textHeightUnits (1.0f)
                || shown.getWidth() != juce::roundToInt (1.25f * (float) shown.getHeight()))
                covering.push_back ((which + "its editor's edge").toStdString());

            for (const auto& words : std::span (print.words, (size_t) print.wordCount))
                if (shown.intersects (onPanel (words.box, panel)))
                    covering.push_back ((which + "\"" + words.text + "\"").toStdString());

            for (size_t i = 0; i < layout.places.size(); ++i)
                if (const auto other = onPanel (print.controls[i], panel);
                    &layout.places[i] != own && shown.intersects (other))
                    covering.push_back ((which + "the control at place " + juce::String (i) + " (" + shown.toString()
                                         + " over " + other.toString() + ")")
                                            .toStdString());
        }
    }

    return covering;
}

TEST_F (PanelBadges, NoLampCoversPrintOrAnotherControlOnAnyPanel)
{
    page.showsLamps = true;

    for (const auto isPlugIn : { false, true })
    {
        page.isPlugIn = isPlugIn;

        for (const auto typeId : getTypesWithPanels())
        {
            page.show (makeAssigned (typeId), fitInto (page.show (typeId).getPictureBounds(), firstWindowRoom));

            EXPECT_THAT (findCoveringLamps (page), testing::IsEmpty());
            takeSnapshot (*page.panel,
                          juce::String ("lamps-") + page.panel->getPicture().name + (isPlugIn ? "-plugin" : ""));
        }
    }
}

} // namespace
