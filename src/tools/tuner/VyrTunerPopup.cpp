#include "tools/tuner/VyrTunerPopup.h"

#include "app/AppBase.h"
#include "base/ProductConstants.h"
#include "base/ResourceImage.h"
#include "res/Icons.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

namespace vyr
{

namespace
{
const juce::Colour ink (0xFF343B3D);
const juce::Colour faceTop (0xFFEEE8AA), faceBottom (0xFFBDB76B);

/** The extra width of each lamp in degrees: they narrow towards the centre. */
constexpr std::array<float, VyrTunerPopup::numLamps> extraWidths { 10.5f, 9.0f, 7.5f, 6.0f, 4.5f, 3.0f, 1.5f, 0.0f,
                                                                   1.5f,  3.0f, 4.5f, 6.0f, 7.5f, 9.0f, 10.5f };
constexpr float extraWidthSum = 84.0f;

/** The upper limit of each band of deviations in cents, from the centre outwards. */
constexpr std::array<int, 7> bandLimits { 2, 8, 14, 20, 27, 33, 40 };

int clampReference (int hz)
{
    return juce::jlimit (VyrTunerPopup::minReference, VyrTunerPopup::maxReference, hz);
}

juce::PropertiesFile* getSettings()
{
    auto* services = cmn::AppServices::peekInstance();
    return services != nullptr ? &services->getSettings() : nullptr;
}

juce::Colour darkened (juce::Colour colour)
{
    constexpr float factor = 0.71428573f;
    return juce::Colour ((juce::uint8) (colour.getRed() * factor), (juce::uint8) (colour.getGreen() * factor),
                         (juce::uint8) (colour.getBlue() * factor), colour.getAlpha());
}
} // namespace

//==============================================================================
class VyrTunerPopup::RefFrequenceLabel : public juce::Label
{
public:
    RefFrequenceLabel()
    {
        setTooltip (TRANS ("Reference frequency"));
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        setEditable (true, false, false);
        setJustificationType (juce::Justification::centredLeft);
    }

    void setFrequency (float hz)
    {
        const auto rounded = clampReference (juce::roundToInt (hz));
        if (juce::roundToInt (hz) == frequency || rounded == frequency)
            return;

        frequency = rounded;
        repaint();
    }

    int getFrequency() const noexcept { return frequency; }

    /** Typed in ink on the face, as the frequency is drawn: the look would give it a field of its own colours. */
    juce::TextEditor* createEditorComponent() override
    {
        struct FaceField final : juce::TextEditor
        {
            void paint (juce::Graphics& g) override { g.fillAll (findColour (backgroundColourId)); }
        };

        auto* field = new FaceField;
        field->setColour (juce::TextEditor::backgroundColourId, faceTop);
        field->setColour (juce::TextEditor::textColourId, ink);
        field->setColour (juce::CaretComponent::caretColourId, ink);
        field->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
        return field;
    }

    void paint (juce::Graphics& g) override
    {
        if (isBeingEdited())
            return;

        const auto font = getFont();
        g.setColour (ink);
        g.setFont (font);
        g.drawFittedText (juce::String (frequency) + " Hz", getBorderSize().subtractedFrom (getLocalBounds()),
                          getJustificationType(), juce::jmax (1, (int) ((float) getHeight() / font.getHeight())),
                          getMinimumHorizontalScale());
    }

private:
    int frequency = defaultReference;
};

//==============================================================================
class VyrTunerPopup::MuteOutputButton : public juce::TextButton
{
public:
    MuteOutputButton()
    {
        setTooltip (TRANS ("Mute the output"));
        setMouseCursor (juce::MouseCursor::PointingHandCursor);

        const auto muted = cmn::loadSvgResource (res::iconOutputMuted);
        const auto on = cmn::loadSvgResource (res::iconOutputOn);
        pictures[0] = cmn::createRecolouredDrawable (muted.get(), ink);
        pictures[1] = cmn::createRecolouredDrawable (on.get(), ink);
        pictures[2] = cmn::createRecolouredDrawable (muted.get(), darkened (ink));
        pictures[3] = cmn::createRecolouredDrawable (on.get(), darkened (ink));
    }

    void setMuted (bool shouldBeMuted)
    {
        if (std::exchange (muted, shouldBeMuted) != shouldBeMuted)
            repaint();
    }

    bool isMuted() const noexcept { return muted; }

    void paintButton (juce::Graphics& g, bool highlighted, bool) override
    {
        if (const auto& picture = pictures[(size_t) ((highlighted ? 2 : 0) + (muted ? 0 : 1))])
            picture->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

private:
    bool muted = false;
    std::array<std::unique_ptr<juce::Drawable>, 4> pictures;
};

//==============================================================================
VyrTunerPopup::VyrTunerPopup (VyrDevice* tunerDevice) : VyrBasePopup (tunerDevice)
{
    if (auto* settings = getSettings())
    {
        referenceFrequency = (float) clampReference (settings->getIntValue (referenceKey, defaultReference));
        muteOutput = settings->getBoolValue (muteKey, false);
    }

    update (0.0f, noNoteIndex, 0);
    setOpaque (true);

    refFrequencyLabel = std::make_unique<RefFrequenceLabel>();
    refFrequencyLabel->addListener (this);
    refFrequencyLabel->setFrequency (referenceFrequency);
    addAndMakeVisible (*refFrequencyLabel);

    muteButton = std::make_unique<MuteOutputButton>();
    muteButton->setMuted (muteOutput);
    muteButton->addListener (this);
    addAndMakeVisible (*muteButton);

    auto width = cmn::charWidthUnits (30.769f), height = cmn::charWidthUnits (18.462f);

    if (auto* services = cmn::AppServices::peekInstance();
        services != nullptr && services->getMainComponent() != nullptr)
    {
        const auto* main = services->getMainComponent();
        width = juce::jmin (width, main->getWidth());
        height = juce::jmin (height, main->getHeight() - cmn::textHeightUnits (3.0f));
    }

    setSize (width, juce::jmax (0, height));
}

VyrTunerPopup::~VyrTunerPopup()
{
    if (auto* tunerDevice = device.get())
        tunerDevice->tunerPopupClosed();

    muteButton.reset();
    refFrequencyLabel.reset();
}

cmn::TunerInterface* VyrTunerPopup::launch (VyrDevice& tunerDevice)
{
    auto popup = std::make_unique<VyrTunerPopup> (&tunerDevice);
    auto* const tuner = popup.get();

    // It points at nothing: a command, a key or a pedal opens it as well as the toolbar's button. It stands in the
    // middle of the window, without an arrow.
    cmn::CallOutDialog::launch (TRANS ("Tuner"), std::move (popup), {});
    return tuner;
}

void VyrTunerPopup::close()
{
    cmn::closeModalDialogs (this, 0);
}

//==============================================================================
int VyrTunerPopup::getLamp (int deviation) noexcept
{
    const auto distance = std::abs (deviation);
    const auto band = (int) (std::ranges::lower_bound (bandLimits, distance) - bandLimits.begin());
    return deviation < 0 ? centreLamp - band : centreLamp + band;
}

juce::String VyrTunerPopup::getNoteName (int index)
{
    static_assert (noteNames.size() == noNoteIndex + 1);
    return noteNames[static_cast<size_t> (juce::jlimit (0, noNoteIndex, index))];
}

void VyrTunerPopup::update (float, int note, int deviation)
{
    const auto lamp = getLamp (deviation);
    const auto index = note < 0 ? noNoteIndex : juce::jmin (note, noNoteIndex);

    if (index == noteIndex && lamp == segment && deviation == cents)
        return;

    cents = deviation;
    noteIndex = index;
    segment = lamp;
    cmn::postTo (*this, [] (VyrTunerPopup& popup) { popup.repaint(); });
}

void VyrTunerPopup::setReferenceFrequency (float hz)
{
    referenceFrequency = hz;
    if (refFrequencyLabel != nullptr)
        refFrequencyLabel->setFrequency (hz);
}

juce::Button& VyrTunerPopup::getMuteButton() const noexcept
{
    return *muteButton;
}

juce::Label& VyrTunerPopup::getReferenceLabel() const noexcept
{
    return *refFrequencyLabel;
}

void VyrTunerPopup::buttonClicked (juce::Button*)
{
    muteOutput = ! muteOutput;
    muteButton->setMuted (muteOutput);

    if (auto* settings = getSettings())
        settings->setValue (muteKey, muteOutput);

    sendChangeMessage();
}

void VyrTunerPopup::editorShown (juce::Label*, juce::TextEditor& editor)
{
    editor.setText (juce::String (juce::roundToInt (referenceFrequency)), juce::dontSendNotification);
}

void VyrTunerPopup::editorHidden (juce::Label*, juce::TextEditor& editor)
{
    const auto hz = clampReference (editor.getText().getIntValue());

    if (hz == juce::roundToInt (getReferenceFrequency()))
        return;

    setReferenceFrequency ((float) hz);

    if (auto* settings = getSettings())
        settings->setValue (referenceKey, hz);

    sendChangeMessage();
}

//==============================================================================
void VyrTunerPopup::resized()
{
    const int e = cmn::textHeightUnits (0.6f);
    const int width = juce::jmax (0, getWidth() - 4 * e), height = juce::jmax (0, getHeight() - 4 * e);
    const int row = height / 7;
    const int buttonRoom = juce::jmin (width, 3 * row / 2);

    muteButton->setBounds (2 * e + width - buttonRoom, 2 * e, row, row);
    refFrequencyLabel->setBounds (2 * e, 2 * e, juce::jmin (width - buttonRoom, 3 * row), row);
    refFrequencyLabel->setFont (cmn::currentLookAndFeel().baseFont.withHeight ((float) juce::jmax (1, row)));
}

void VyrTunerPopup::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int e = cmn::textHeightUnits (0.6f);

    g.setColour (cmn::currentLookAndFeel().windowBackgroundColour);
    g.fillRect (0, 0, e, h);
    g.fillRect (w - e, 0, e, h);
    g.fillRect (e, 0, w - 2 * e, e);
    g.fillRect (e, h - e, w - 2 * e, e);

    g.setGradientFill (juce::ColourGradient (faceTop, 0.0f, 0.0f, faceBottom, 0.0f, (float) (h - 2 * e), false));
    g.fillRect (e, e, juce::jmax (0, w - 2 * e), juce::jmax (0, h - 2 * e));

    const auto contentWidth = (float) juce::jmax (0, w - 4 * e), contentHeight = (float) juce::jmax (0, h - 4 * e);
    const auto diameter = juce::jmin (contentWidth, 2.0f * contentHeight);
    const juce::Rectangle<float> box ((float) (2 * e) + (contentWidth - diameter) / 2.0f,
                                      (float) (2 * e) + (contentHeight - diameter / 2.0f) / 2.0f, diameter, diameter);
    const auto gap = diameter / 180.0f;

    paintLamps (g, box, gap);
    paintArrows (g, box, gap);
    paintNote (g, box, gap);
}

void VyrTunerPopup::paintLamps (juce::Graphics& g, juce::Rectangle<float> box, float gap) const
{
    const auto baseWidth = (180.0f - extraWidthSum - 14.0f * gap) / (float) numLamps;
    float angle = -90.0f;

    for (int lamp = 0; lamp < numLamps; ++lamp)
    {
        const auto span = baseWidth + extraWidths[(size_t) lamp];
        const bool centre = lamp == centreLamp;
        const auto area =
            centre
                ? box.withY (box.getY() - box.getWidth() / 36.0f).withHeight (box.getHeight() + box.getWidth() / 18.0f)
                : box;

        juce::Path segmentPath;
        segmentPath.addPieSegment (area, juce::degreesToRadians (angle), juce::degreesToRadians (angle + span),
                                   centre ? 0.68f : 0.85f);

        g.setColour (ink);
        if (lamp == segment && noteIndex != noNoteIndex)
            g.fillPath (segmentPath);
        g.strokePath (segmentPath, juce::PathStrokeType (gap));

        angle += span + gap;
    }
}

void VyrTunerPopup::paintArrows (juce::Graphics& g, juce::Rectangle<float> box, float gap) const
{
    const auto x0 = box.getX(), v = box.getY(), d = box.getWidth();
    const auto arrow = [&] (float tipX, float baseX)
    {
        juce::Path path;
        path.addTriangle (x0 + baseX * d, v + 0.28125f * d, x0 + tipX * d, v + 0.36875f * d, x0 + baseX * d,
                          v + 0.45625f * d);
        return path;
    };

    const bool hasNote = noteIndex != noNoteIndex;
    const std::pair<juce::Path, bool> arrows[] { { arrow (0.317708f, 0.215625f), hasNote && segment <= centreLamp },
                                                 { arrow (0.682292f, 0.784375f), hasNote && segment >= centreLamp } };

    g.setColour (ink);
    for (const auto& [path, filled] : arrows)
    {
        if (filled)
            g.fillPath (path);
        g.strokePath (path, juce::PathStrokeType (gap));
    }
}

void VyrTunerPopup::paintNote (juce::Graphics& g, juce::Rectangle<float> box, float gap) const
{
    const auto x0 = box.getX(), v = box.getY(), d = box.getWidth();
    const juce::Rectangle<int> noteBox (juce::roundToInt (x0 + 0.339583f * d), juce::roundToInt (v + 0.19375f * d),
                                        juce::roundToInt (0.320833f * d), juce::roundToInt (0.30625f * d));
    const auto& look = cmn::currentLookAndFeel();
    g.setColour (ink);

    if (noteIndex == noNoteIndex)
    {
        const auto barWidth = 0.233333f * d, barHeight = juce::jmin (0.30625f * d, 3.0f * gap);
        g.fillRect (juce::Rectangle<float> ((float) noteBox.getCentreX() - barWidth / 2.0f,
                                            (float) noteBox.getBottom() - barHeight, barWidth, barHeight));
        return;
    }

    g.setFont (look.boldFont.withHeight (0.30625f * d));
    g.drawFittedText (getNoteName (noteIndex), noteBox, juce::Justification::centred, 1, 0.5f);

    const juce::Rectangle<int> centsBox (noteBox.getX(), noteBox.getY() + noteBox.getHeight() - noteBox.getHeight() / 8,
                                         noteBox.getWidth(), noteBox.getHeight() / 4);
    g.setFont (look.baseFont.withHeight (0.8f * (float) (noteBox.getHeight() / 4)));
    g.drawFittedText ((cents >= 0 ? "+" : "-") + juce::String (std::abs (cents)), centsBox,
                      juce::Justification::centred, 1, 0.5f);
}

} // namespace vyr
