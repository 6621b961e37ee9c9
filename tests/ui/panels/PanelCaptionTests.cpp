#include "PanelPage.h"
#include "PanelPrints.h"

using namespace test;
using namespace vyr;

namespace
{

/** Tells a picture's print from the face it is printed on: a pixel nearer the ink than the face's own colour. */
struct InkFinder
{
    const juce::Image& image;
    juce::Colour ink, face;

    static int distance (juce::Colour a, juce::Colour b)
    {
        const auto square = [] (int value) { return value * value; };
        return square (a.getRed() - b.getRed()) + square (a.getGreen() - b.getGreen())
               + square (a.getBlue() - b.getBlue());
    }

    bool isInk (int x, int y) const
    {
        const auto pixel = image.getPixelAt (x, y);
        return distance (pixel, ink) < distance (pixel, face);
    }

    bool hasInk (juce::Rectangle<int> area) const
    {
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (isInk (x, y))
                    return true;

        return false;
    }

    /** The inked pixels of the words printed in this box, with all that is inked around them without a gap: the whole
        of the words as the eye takes them, on a face that lets them stand out.
    */
    juce::Rectangle<int> findWords (juce::Rectangle<int> box) const
    {
        box = box.getIntersection (image.getBounds());
        juce::Rectangle<int> inked;

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                if (isInk (x, y))
                    inked = inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                            : inked.getUnion (juce::Rectangle<int> (x, y, 1, 1));

        // As far again as the words are high: ink that runs on further is no longer print but the surroundings.
        for (int step = 0; ! inked.isEmpty() && step < box.getHeight(); ++step)
        {
            const auto grown = inked.expanded (1).getIntersection (image.getBounds());
            const auto reaches = [&] (juce::Rectangle<int> edge) { return ! edge.isEmpty() && hasInk (edge); };

            if (! reaches (grown.withHeight (1)) && ! reaches (grown.withTop (grown.getBottom() - 1))
                && ! reaches (grown.withWidth (1)) && ! reaches (grown.withLeft (grown.getRight() - 1)))
                break;

            inked = grown;
        }

        return inked;
    }
};

/** The colour of most of the face near the words, from both sides of them. */
juce::Colour sampleFace (const juce::Image& image, juce::Rectangle<int> words, juce::Rectangle<int> face)
{
    std::array<std::vector<int>, 3> channels;
    const auto sides = { words.withRightX (words.getX() - 2).withWidth (words.getHeight()),
                         words.withX (words.getRight() + 2).withWidth (words.getHeight()) };

    for (const auto side : sides)
    {
        const auto area = side.withHeight (std::max (1, words.getHeight() / 2)).getIntersection (face);

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                channels[0].push_back (pixel.getRed());
                channels[1].push_back (pixel.getGreen());
                channels[2].push_back (pixel.getBlue());
            }
    }

    if (channels[0].empty())
        throw std::runtime_error ("No face beside the words");

    const auto median = [] (std::vector<int>& values)
    {
        std::ranges::nth_element (values, values.begin() + (std::ptrdiff_t) (values.size() / 2));
        return (juce::uint8) values[values.size() / 2];
    };
    return juce::Colour (median (channels[0]), median (channels[1]), median (channels[2]));
}

/** The words, each with where its ink was found, whose ink does not lie wholly on the face of the shown panel. */
std::vector<std::string> findWordsOffTheFace (VyrEffectEditor& panel)
{
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    {
        juce::Graphics g (image);
        panel.paint (g);
    }

    const auto& print = findPrint (panel.getPicture().name);
    const auto face = onPanel (print.face, panel);
    std::vector<std::string> off;

    for (const auto& words : std::span (print.words, (size_t) print.wordCount))
    {
        const auto box = onPanel (words.box, panel);
        const InkFinder finder { image, juce::Colour (print.ink), sampleFace (image, box, face) };
        const auto inked = finder.findWords (box.expanded (1));

        if (inked.isEmpty() || ! face.contains (inked))
            off.push_back ((juce::String (print.name) + " \"" + words.text + "\" inked at " + inked.toString()
                            + ", face " + face.toString())
                               .toStdString());
    }

    return off;
}

TEST (PanelCaptions, LieWhollyOnTheFaceOfTheirUnit)
{
    ScopedLook look;
    HeadlessEngine engine;
    PanelPage page { engine };

    for (const auto typeId : getTypesWithPanels())
    {
        const auto picture = page.show (typeId).getPictureBounds();

        for (const auto size : { picture, fitInto (picture, firstWindowRoom) })
        {
            auto& panel = page.show (typeId, size);
            EXPECT_THAT (findWordsOffTheFace (panel), testing::IsEmpty()) << size.toString();
        }
    }
}

} // namespace
