#pragma once

#include "model/VyrImpulseManager.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "support/TestServices.h"
#include "ui/params/ParamEditors.h"

#include <gmock/gmock.h>

namespace test
{

/** An effect without a group that has a parameter of every kind, also those that the real catalogue lacks. */
inline std::shared_ptr<vyr::VyrEffectInfo> makeEffectOfEveryKind()
{
    const auto effect = std::make_shared<vyr::VyrEffectInfo>();

    effect->loadFromXml (*juce::parseXML (R"(
        <effect id="0x00990000" name="Fixture" ver="0x00000001">
          <param name="Level" type="1" max="100" def="20" desc="How loud it is."/>
          <param name="Bass" type="1" max="48" def="30" disp="-12" step="0.5" label="dB"/>
          <param name="Voice" type="1" max="7" def="2" no_zero="1"/>
          <param name="Ratio" type="4" max="3" def="2"><list val="1, 2, 4, 8"/></param>
          <param name="Time" type="5" max="2013" def="454" disp="3" label="ms" tempo="16"/>
          <param name="Wave" type="2" max="5" def="1">
            <enum val="0" disp="Sine"/><enum val="1" disp="Triangle"/><enum val="2" disp=""/><enum val="4" disp="Saw"/>
          </param>
          <param name="Bright" type="3" max="1" off_on="1"><enum val="0" disp="Off"/><enum val="1" disp="On"/></param>
          <param name="Impulse" type="12"/>
          <param name="Trim" type="5" max="9" def="7" disp="-0.7" step="0.1" label="s"/>
          <param name="Unknown" type="9"/>
        </effect>)"));

    return effect;
}

/** Stands where the preset page does, and writes down what the editors report. */
struct ParamTest : testing::Test, vyr::ParamEditorHost, vyr::VyrParamEditorBase::Listener
{
    /** Positions in the effect. */
    enum Param
    {
        level,
        bass,
        voice,
        ratio,
        time,
        wave,
        bright,
        impulse,
        trim,
        unknown
    };

    struct Led : vyr::ControllerLed
    {
        explicit Led (const juce::String& name) : ControllerLed (name) {}
        void updateState() override {}
        void paintButton (juce::Graphics&, bool, bool) override {}
    };

    vyr::VyrParamEditorBase& show (std::shared_ptr<vyr::VyrParamInfo> param, juce::Rectangle<int> bounds)
    {
        auto& editor = *editors.emplace_back (vyr::createParamEditor (param));
        editor.setHost (this);
        editor.addListener (this);
        window.add (editor, bounds);
        return editor;
    }

    vyr::VyrParamEditorBase& show (Param position)
    {
        return show (effect->getParam (position), { 20, 200 + 110 * (int) editors.size(), 320, 100 });
    }

    juce::String takeReports()
    {
        handleScreenEvents();
        return std::exchange (reports, {}).trim();
    }

    void paramGestureBegin (vyr::VyrParamEditorBase&) override { reports << "( "; }
    void paramGestureEnd (vyr::VyrParamEditorBase&) override { reports << ") "; }
    void paramValueChanged (vyr::VyrParamEditorBase& editor) override
    {
        reports << editor.getParameter()->getStep() << " ";
    }
    void showParamMenu (std::shared_ptr<vyr::VyrParamInfo> param) override
    {
        reports << "menu:" << param->getName() << " ";
    }
    const vyr::VyrImpulseManager* getImpulseLibrary() override { return library.get(); }

    std::unique_ptr<vyr::ControllerLed> createControllerLed (std::shared_ptr<vyr::VyrEffectInfo>, int position) override
    {
        return std::make_unique<Led> (juce::String (position));
    }

    TestServices services;
    ScopedLook look;
    TestWindow window;
    std::unique_ptr<vyr::VyrImpulseManager> library;
    std::shared_ptr<vyr::VyrEffectInfo> effect = makeEffectOfEveryKind();
    std::vector<std::shared_ptr<vyr::VyrParamEditorBase>> editors;
    juce::String reports;
};

} // namespace test
