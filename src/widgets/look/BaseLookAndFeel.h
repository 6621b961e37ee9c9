#pragma once

#include "widgets/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** The fonts, colours and sizes of every screen, the drawing of every JUCE control, and the drawing routines that the
    widgets share. It draws everything itself: none of JUCE's ready-made looks lies underneath.

    A subclass amends the palette in its constructor; its owner then calls updateMenuColours(). Message thread only.
    The implementation is split by subject over BaseLookAndFeel*.cpp.
*/
class BaseLookAndFeel : public juce::LookAndFeel, public Palette
{
public:
    BaseLookAndFeel();

    /** The base font at 18 pixels: "Segoe UI", or for users in China, Taiwan and Japan "Microsoft YaHei"; where
        that face is not installed, the first installed of its stand-ins ("Open Sans"; "Noto Sans CJK SC",
        "WenQuanYi Micro Hei"), else the default sans-serif face; in its "Regular" style where it has one. */
    static juce::Font chooseBaseFont();

    const juce::Font baseFont, boldFont, plainFont, underlinedFont, smallFont, largeFont, mediumFont, mediumBoldFont;

    /** The layout units in pixels: a line of the base font, and its "W". */
    const int textHeight, charWidth;

    struct MenuColours
    {
        juce::Colour background, highlightedBackground, outline, separator, text, highlightedText, headerText;
    };

    MenuColours menuColours;

    /** Fills menuColours from the palette and registers the palette under JUCE's colour ids. */
    virtual void updateMenuColours();

    virtual bool isDarkStyle() const { return false; }

    /** The look's own answer for a JUCE colour id, from a fixed table: a palette entry or a colour of its own, magenta
        for an id it knows to have no colour, red for any other; a component that is not opaque has no background.
        It never reads the colours registered for JUCE's widgets, nor sees a later setColour.

        JUCE's own lookup, which the widgets call, is not virtual and never comes here. The text editor and the combo
        box fill their faces all the same: JUCE never makes either opaque, and without a face a field loses its well
        and its dimming when disabled, and a combo box its light under the mouse.
    */
    juce::Colour findColour (int colourId, const juce::Component* asking) const;
    using juce::LookAndFeel::findColour;

    /** A label with this background colour is drawn as an edit field. The colour itself is never painted. */
    static constexpr juce::uint32 editFieldMarker = 0xff7fffd4;

    //==============================================================================
    // Buttons

    struct ButtonColours
    {
        juce::Colour fill, outline;
    };

    ButtonColours getButtonColours (bool enabled, bool toggled, bool focused, bool down, bool highlighted) const;

    /** An on/off switch at the right of the button, with the button's text beside it. */
    void drawStyledButtonBackground (juce::Graphics&, const juce::Button&, bool highlighted, bool down, bool textOnLeft,
                                     bool redWhenOn) const;
    void drawSwitchText (juce::Graphics&, const juce::Button&, int switchX, bool textOnLeft) const;

    /** A button's face. A transparent onColour stands for the accent. */
    void drawToggleButton (juce::Graphics&, const juce::Button&, bool drawOutline, bool highlighted, bool down,
                           juce::Colour onColour) const;
    void fillButtonFace (juce::Graphics&, juce::Colour, int width, int height, bool gradient) const;
    void drawButtonLabel (juce::Graphics&, juce::TextButton&, int width, juce::Justification);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted,
                               bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float width, float height, bool ticked,
                      bool enabled, bool highlighted, bool down) override;
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool highlighted, bool down) override;
    void drawKeymapChangeButton (juce::Graphics&, int width, int height, juce::Button&,
                                 const juce::String& keyDescription) override;

    int getTextButtonWidthToFitText (juce::TextButton&, int buttonHeight) override;
    void drawImageButton (juce::Graphics&, juce::Image*, int imageX, int imageY, int imageWidth, int imageHeight,
                          const juce::Colour& overlay, float imageOpacity, juce::ImageButton&) override;

    //==============================================================================
    // Labels, editors and combo boxes

    static void drawDropDownArrow (juce::Graphics&, juce::Colour, bool enabled, juce::Rectangle<int> area);
    static void drawDoubleDropDownArrow (juce::Graphics&, juce::Colour, bool enabled, juce::Rectangle<int> area);
    void drawComboBoxBackground (juce::Graphics&, int width, int height, bool down, bool highlighted,
                                 juce::Rectangle<int> arrowArea, const juce::ComboBox&) const;

    void drawComboBox (juce::Graphics&, int width, int height, bool down, int arrowX, int arrowY, int arrowWidth,
                       int arrowHeight, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;
    juce::BorderSize<int> getLabelBorderSize (juce::Label&) override;
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

    //==============================================================================
    // Menus

    virtual void drawTick (juce::Graphics&, juce::Rectangle<float> area) const;
    virtual juce::Path getTickPath (float height) const;

    juce::Path getTickShape (float) override { return {}; }
    juce::Path getCrossShape (float) override { return {}; }
    juce::Font getPopupMenuFont() override { return baseFont; }
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&) override { return baseFont; }
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* itemColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String&) override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool, juce::MenuBarComponent&) override;
    int getDefaultMenuBarHeight() override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;

    using MenuOptions = juce::PopupMenu::Options;

    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height, const MenuOptions&) override;
    void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item&, const MenuOptions&) override;
    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String&,
                                                const MenuOptions&) override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    void drawPopupMenuUpDownArrowWithOptions (juce::Graphics&, int width, int height, bool isScrollUpArrow,
                                              const MenuOptions&) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight, const MenuOptions&) override;
    int getMenuWindowFlags() override { return juce::ComponentPeer::windowHasDropShadow; }
    int getMenuBarItemWidth (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar, juce::MenuBarComponent&) override;
    void preparePopupMenuWindow (juce::Component&) override {}
    bool shouldPopupMenuScaleWithTargetComponent (const MenuOptions&) override { return true; }
    int getPopupMenuBorderSize() override;
    int getPopupMenuBorderSizeWithOptions (const MenuOptions&) override { return getPopupMenuBorderSize(); }

    /** A menu of several columns has no lines between them. */
    void drawPopupMenuColumnSeparatorWithOptions (juce::Graphics&, const juce::Rectangle<int>&,
                                                  const MenuOptions&) override
    {
    }
    int getPopupMenuColumnSeparatorWidthWithOptions (const MenuOptions&) override { return 0; }

    //==============================================================================
    // Sliders and meters

    /** The length of a level bar, 0 to 1, for a linear level. */
    static float getLevelBarProportion (double level);
    void drawLevelBar (juce::Graphics&, juce::Rectangle<int> area, double level, bool clipped, bool framed) const;

    juce::Font getSliderPopupFont (juce::Slider&) override { return baseFont; }
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float position, float minPosition,
                           float maxPosition, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float, float, float,
                                     juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float position, float minPosition,
                                float maxPosition, juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                          const juce::String& text) override;
    void drawLevelMeter (juce::Graphics&, int width, int height, float level) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle,
                           float endAngle, juce::Slider&) override;
    juce::ImageEffectFilter* getSliderEffect (juce::Slider&) override { return nullptr; }
    int getSliderPopupPlacement (juce::Slider&) override;
    bool isProgressBarOpaque (juce::ProgressBar&) override { return true; }

    /** The flat thumb is this much thinner than getSliderThumbRadius(). */
    static constexpr int thumbMargin = 2;

    //==============================================================================
    // Lists, trees, tables and the file browser

    void fillItemBackground (juce::Graphics&, juce::Rectangle<int> area, bool selected, bool highlighted) const;
    void drawSortArrow (juce::Graphics&, juce::Rectangle<float> area, bool sortedForwards) const;

    bool areScrollbarButtonsVisible() override { return false; }
    bool areLinesDrawnForTreeView (juce::TreeView&) override { return false; }
    int getTreeViewIndentSize (juce::TreeView&) override;
    int getDefaultScrollbarWidth() override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool vertical,
                        int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;
    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area, juce::Colour, bool isOpen,
                                   bool) override;
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& name, int columnId,
                                int width, int height, bool mouseOver, bool mouseDown, int columnFlags) override;
    const juce::Drawable* getDefaultFolderImage() override;
    const juce::Drawable* getDefaultDocumentFileImage() override;
    juce::Button* createFileBrowserGoUpButton() override;
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& fileName,
                             juce::Image* icon, const juce::String& size, const juce::String& time, bool isDirectory,
                             bool selected, int index, juce::DirectoryContentsDisplayComponent&) override;

    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int direction, bool vertical,
                              bool mouseOver, bool down) override;
    juce::ImageEffectFilter* getScrollbarEffect() override { return nullptr; }
    int getMinimumScrollbarThumbSize (juce::ScrollBar&) override;
    int getScrollbarButtonSize (juce::ScrollBar&) override;
    juce::AttributedString createFileChooserHeaderText (const juce::String& title,
                                                        const juce::String& instructions) override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;

    //==============================================================================
    // Tabs

    int getTabButtonSpaceAroundImage() override { return 0; }
    int getTabButtonOverlap (int) override { return 0; }
    juce::Font getTabButtonFont (juce::TabBarButton&, float) override { return baseFont; }
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool mouseOver, bool mouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool mouseOver, bool mouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int width, int height) override;
    juce::Button* createTabBarExtrasButton() override;

    juce::Rectangle<int> getTabButtonExtraComponentBounds (const juce::TabBarButton&, juce::Rectangle<int>& textArea,
                                                           juce::Component& extra) override;
    void drawTabbedButtonBarBackground (juce::TabbedButtonBar&, juce::Graphics&) override {}

    /** The shape of a rounded tab, for code that draws one itself: drawTabButton() draws flat tabs. */
    void createTabButtonShape (juce::TabBarButton&, juce::Path&, bool mouseOver, bool mouseDown) override;
    void fillTabButtonShape (juce::TabBarButton&, juce::Graphics&, const juce::Path&, bool mouseOver,
                             bool mouseDown) override;

    //==============================================================================
    // Panels

    enum class ToolbarBackground
    {
        control,
        window,
        alternative
    };

    void fillToolbarBackground (juce::Graphics&, juce::Rectangle<int> area, bool vertical, bool gradient,
                                ToolbarBackground) const;

    /** Fills strips along the edges in the current colour. */
    static void drawBorderLines (juce::Graphics&, int width, int height, juce::BorderSize<int> thickness);

    /** The shadow that an edge starting at (x, y) casts. At a scale of 1 it is 15 to 20 pixels deep. */
    void drawHorizontalShadow (juce::Graphics&, int x, int y, int width, bool below, float scale) const;
    void drawVerticalShadow (juce::Graphics&, int x, int y, int height, bool toTheRight, float scale) const;

    juce::Font getSidePanelTitleFont (juce::SidePanel&) override { return baseFont; }
    void paintToolbarBackground (juce::Graphics&, int, int, juce::Toolbar&) override;
    void paintToolbarButtonLabel (juce::Graphics&, int x, int y, int width, int height, const juce::String& text,
                                  juce::ToolbarItemComponent&) override;
    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text,
                                    const juce::Justification&, juce::GroupComponent&) override;
    void drawPropertyPanelSectionHeader (juce::Graphics&, const juce::String& name, bool isOpen, int width,
                                         int height) override;
    void drawPropertyComponentLabel (juce::Graphics&, int, int, juce::PropertyComponent&) override;
    void drawConcertinaPanelHeader (juce::Graphics&, const juce::Rectangle<int>& area, bool mouseOver, bool mouseDown,
                                    juce::ConcertinaPanel&, juce::Component& panel) override;
    void drawStretchableLayoutResizerBar (juce::Graphics&, int width, int height, bool vertical, bool mouseOver,
                                          bool dragging) override;

    void paintToolbarButtonBackground (juce::Graphics&, int width, int height, bool mouseOver, bool mouseDown,
                                       juce::ToolbarItemComponent&) override;
    juce::Button* createToolbarMissingItemsButton (juce::Toolbar&) override { return createTabBarExtrasButton(); }
    void drawPropertyComponentBackground (juce::Graphics&, int width, int height, juce::PropertyComponent&) override;
    juce::Rectangle<int> getPropertyComponentContentPosition (juce::PropertyComponent&) override;
    int getPropertyPanelSectionHeaderHeight (const juce::String& sectionTitle) override;
    juce::Button* createFilenameComponentBrowseButton (const juce::String& text) override;
    void layoutFilenameComponent (juce::FilenameComponent&, juce::ComboBox* filenameBox,
                                  juce::Button* browseButton) override;
    juce::Justification getSidePanelTitleJustification (juce::SidePanel&) override;
    juce::Path getSidePanelDismissButtonShape (juce::SidePanel&) override;
    void drawLasso (juce::Graphics&, juce::Component& lasso) override;

    //==============================================================================
    // Windows, alerts, call-outs and tooltips

    static juce::TextLayout layoutTooltipText (const juce::String&, const juce::Font&, juce::Colour);

    /** Fills and strokes the outline of a call-out or a dialog. */
    void drawDialogFrame (juce::Graphics&, const juce::Path& outline) const;

    /** The same over the outline's shadow, which is rendered into an empty `shadow` at the size of `bounds`. */
    void drawCallOutBubble (juce::Graphics&, const juce::Path& outline, juce::Rectangle<int> bounds,
                            juce::Image& shadow) const;

    juce::Font getAlertWindowMessageFont() override { return baseFont; }
    juce::Font getAlertWindowFont() override { return baseFont; }
    juce::Font getAlertWindowTitleFont() override;
    int getAlertBoxWindowFlags() override { return juce::ComponentPeer::windowHasDropShadow; }
    int getAlertWindowButtonHeight() override;
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType, int numButtons,
                                          juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    void fillResizableWindowBackground (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                        juce::ResizableWindow&) override;

    /** A line that sets a window of our own, such as the file browser, apart from the main window behind it. */
    void drawResizableWindowBorder (juce::Graphics&, int width, int height, const juce::BorderSize<int>&,
                                    juce::ResizableWindow&) override;
    void drawResizableFrame (juce::Graphics&, int width, int height, const juce::BorderSize<int>&) override;
    void drawCornerResizer (juce::Graphics&, int width, int height, bool, bool) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component&) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    juce::Rectangle<int> getTooltipBounds (const juce::String& text, juce::Point<int> screenPosition,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    juce::Array<int> getWidthsForTextButtons (juce::AlertWindow&, const juce::Array<juce::TextButton*>&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int width, int height, int titleSpaceX,
                                     int titleSpaceWidth, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarWidth,
                                        int titleBarHeight, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                        juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override;
    float getCallOutBoxCornerSize (const juce::CallOutBox&) override;
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override;
    void drawSpinningWaitAnimation (juce::Graphics&, const juce::Colour&, int x, int y, int width, int height) override;

    //==============================================================================
    // States

    /** The face of something that can be pressed. */
    juce::Colour getFaceColour (bool highlighted, bool down) const;

    /** Its edge. */
    juce::Colour getEdgeColour (bool enabled, bool focused) const;

    /** The colour at half its opacity unless enabled. */
    static juce::Colour fadedUnless (bool enabled, juce::Colour);

private:
    void registerColours();
    void drawEditFieldFrame (juce::Graphics&, const juce::Component&, bool focused) const;

    std::unique_ptr<juce::Drawable> folderImage, documentImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseLookAndFeel)
};

/** JUCE's default look-and-feel, which is where the widgets take their style from. While the application has none
    installed, a light one stands in.
*/
BaseLookAndFeel& currentLookAndFeel();

/** The units in which screens are laid out: so many lines of text, or so many letters "W", in pixels. */
int textHeightUnits (float count);
int charWidthUnits (float count);

/** The width of "W" plus half a pixel. */
float measureLetterWidth (const juce::Font&);

} // namespace cmn
