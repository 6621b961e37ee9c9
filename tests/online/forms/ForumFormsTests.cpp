#include "app/OnlineUtils.h"
#include "online/ForumManager.h"
#include "online/ForumSite.h"
#include "online/ReportPostForm.h"
#include "online/SocialShareForm.h"
#include "platform/Launcher.h"
#include "support/Screen.h"
#include "support/TestServices.h"
#include "widgets/dialogs/ModalDialog.h"

#include <gmock/gmock.h>

namespace
{
using cmn::ForumManager;
using test::FakeForum;
using Fields = FakeForum::Fields;
using testing::ElementsAre;

FakeForum::Reply json (const juce::String& body)
{
    return { 200, body.toStdString() };
}

class ForumForms : public testing::Test
{
protected:
    ForumForms() { test::useForumSite (services, forum); }

    ~ForumForms() override { cmn::ModalDialog::deleteAll(); }

    /** Shows the form as the tools do, and waits for its call-out. */
    template <typename Form>
    Form& show (Form* form, const juce::String& title = "Report preset")
    {
        const juce::Component::SafePointer<Form> shown (form);
        manager->showForm (title, form);
        test::deliverPostedMessages();
        test::handleScreenEvents();

        if (shown == nullptr)
            throw std::runtime_error ("The form was not shown");

        return *shown;
    }

    static void click (juce::Button& button)
    {
        button.triggerClick();
        test::deliverPostedMessages();
    }

    /** The form's own fill, at a corner that no control covers. */
    static juce::Colour backgroundOf (juce::Component& form)
    {
        return form.createComponentSnapshot ({ 0, 0, 2, 2 }, false).getPixelAt (0, 0);
    }

    static juce::Component* dialogOf (juce::Component& form)
    {
        return form.findParentComponentOfClass<cmn::ModalDialog>();
    }

    test::ScopedLook look;
    test::TestServices services;
    std::atomic<bool> gone { false }; // read by a handler of the forum's
    FakeForum forum;
    std::unique_ptr<ForumManager> manager = std::make_unique<ForumManager>();
};

TEST_F (ForumForms, AnEmptyOrBlankReasonAsksForTheFieldAndSendsNothing)
{
    auto& form = show (new cmn::ReportPostForm (manager.get(), 40));
    form.getReasonEditor().setText (" \n\t \n ", false);
    click (form.getSubmitButton());

    EXPECT_EQ (form.getReasonEditor().getText(), "");
    EXPECT_EQ (form.getBubbleText(), "The field \"Report Reason\" is required");
    EXPECT_EQ (form.getBubbleTarget(), &form.getReasonEditor());
    EXPECT_TRUE (form.getReasonEditor().hasKeyboardFocus (true));
    EXPECT_TRUE (forum.requests ("report").empty());
    EXPECT_NE (dialogOf (form), nullptr);

    test::takeSnapshot (*dialogOf (form), "report-form-required");
}

TEST_F (ForumForms, TheReasonIsSentTrimmedAndTheFormClosesOnlyWhenTheForumTakesIt)
{
    std::atomic<bool> accept { false };
    forum.on ("report", [&] (const Fields&)
              { return json (accept ? R"({ "status": "ok" })" : R"({ "status": "error", "message": "Too late" })"); });

    juce::Component::SafePointer<cmn::ReportPostForm> form (&show (new cmn::ReportPostForm (manager.get(), 40)));
    form->getReasonEditor().setText ("\n\n  Not a preset:\n just noise  \n\n", false);
    click (form->getSubmitButton());

    // Refused: the form stays, with the forum's words and the reason as typed, for another try.
    ASSERT_NE (form, nullptr);
    EXPECT_EQ (form->getBubbleText(), "Too late");
    EXPECT_EQ (form->getReasonEditor().getText(), "\n\n  Not a preset:\n just noise  \n\n");
    EXPECT_FALSE (manager->isLoggedIn());
    test::takeSnapshot (*dialogOf (*form), "report-form-refused");

    accept = true;
    click (form->getSubmitButton());
    EXPECT_TRUE (test::waitUntil ([&] { return form == nullptr; }));
    EXPECT_TRUE (manager->isLoggedIn());

    const auto reports = forum.requests ("report");
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (FakeForum::field (reports[0], "msg_text"), "Not a preset:\n just noise");
    EXPECT_EQ (FakeForum::field (reports[0], "post_id"), "40");
}

TEST_F (ForumForms, AFormClosedDuringTheReportIsNotTouchedAfterwards)
{
    juce::Component::SafePointer<cmn::ReportPostForm> form (&show (new cmn::ReportPostForm (manager.get(), 40)));

    forum.on ("report",
              [&] (const Fields&)
              {
                  juce::MessageManager::callAsync (
                      [&]
                      {
                          cmn::ModalDialog::deleteAll();
                          gone = true;
                      });

                  while (! gone)
                      std::this_thread::sleep_for (std::chrono::milliseconds (2));

                  return json (R"({ "status": "error", "message": "Refused" })");
              });

    form->getReasonEditor().setText ("Spam", false);
    click (form->getSubmitButton());

    EXPECT_TRUE (gone);
    EXPECT_EQ (form, nullptr);
    EXPECT_TRUE (services.takeMessages().empty());
}

TEST_F (ForumForms, ReportFormLayoutAndFocusOrder)
{
    auto& form = show (new cmn::ReportPostForm (manager.get(), 40));
    const cmn::BaseForumForm::Metrics m;

    EXPECT_EQ (form.getWidth(), cmn::charWidthUnits (48.0f));
    EXPECT_EQ (form.getSubmitButton().getWidth(), 3 * m.button);
    EXPECT_EQ (form.getSubmitButton().getHeight(), m.button);
    EXPECT_EQ (form.getCancelButton().getX() - form.getSubmitButton().getRight(),
               form.getCancelButton().getWidth() / 2);
    EXPECT_EQ (form.getSubmitButton().getY(), 3 * m.margin + 6 * m.row + m.halfRow);
    EXPECT_EQ (form.getHeight(), form.getSubmitButton().getBottom() + 2 * m.margin);

    // The pair is centred between the inner edges.
    const auto inner = m.innerArea (form.getWidth());
    EXPECT_NEAR (form.getSubmitButton().getX() - inner.getX(), inner.getRight() - form.getCancelButton().getRight(), 1);

    EXPECT_TRUE (form.getReasonEditor().isMultiLine());
    EXPECT_TRUE (form.getReasonEditor().getReturnKeyStartsNewLine());
    EXPECT_EQ (form.getReasonEditor().getExplicitFocusOrder(), 1);
    EXPECT_EQ (form.getSubmitButton().getExplicitFocusOrder(), 2);
    EXPECT_EQ (form.getCancelButton().getExplicitFocusOrder(), 3);

    EXPECT_EQ (backgroundOf (form), look->controlBackgroundColour);
    test::takeSnapshot (*dialogOf (form), "report-form");
    click (form.getCancelButton());
    EXPECT_TRUE (forum.requests ("report").empty());
}

TEST_F (ForumForms, AFormWhoseManagerHasGoneIsNotShown)
{
    auto* form = new cmn::ReportPostForm (nullptr, 40);
    juce::Component::SafePointer<cmn::ReportPostForm> shown (form);
    manager->showForm ("Form", form);
    EXPECT_EQ (shown, nullptr);
    EXPECT_THAT (services.takeMessageTexts(), ElementsAre ("Unexpected error"));
}

//==============================================================================
struct ShareCase
{
    const char* service;
    const char* expected;
};

TEST (ShareLinks, CarryTheTitleAndTheAddressEncodedAndWhole)
{
    const auto title = juce::String::fromUTF8 ("A & B = {url}? 100% #1 ü");
    const juce::String url = "https://example.com/t/9?x=1&y=2";
    const auto t = "A%20%26%20B%20%3D%20%7Burl%7D%3F%20100%25%20%231%20%C3%BC";
    const auto u = "https%3A%2F%2Fexample.com%2Ft%2F9%3Fx%3D1%26y%3D2";

    const std::vector<ShareCase> cases {
        { "GMail", "https://mail.google.com/mail/?view=cm&su={t}&body={u}" },
        { "Facebook", "https://www.facebook.com/sharer.php?u={u}" },
        { "Weibo", "http://service.weibo.com/share/share.php?url={u}&appkey=&title={t}&pic=&ralateUid=" },
        { "OKru", "https://connect.ok.ru/dk?st.cmd=WidgetSharePreview&st.shareUrl={u}" },
        { "Buffer", "https://buffer.com/add?text={t}&url={u}" },
    };

    test::OpenedAddresses launched;
    auto& opened = launched.addresses;

    const auto networks = cmn::getSocialNetworks();

    for (const auto& c : cases)
    {
        const auto entry = std::ranges::find (networks, juce::String (c.service), &cmn::SocialNetworkInfo::name);
        ASSERT_NE (entry, networks.end()) << c.service;
        entry->shareLink (title, url);
        ASSERT_FALSE (opened.empty());
        EXPECT_EQ (opened.back(), juce::String (c.expected).replace ("{t}", t).replace ("{u}", u)) << c.service;
    }
}

TEST (ShareLinks, TheTableHasEveryServiceOnceWithItsIconInAlphabeticalOrder)
{
    const auto networks = cmn::getSocialNetworks();
    ASSERT_EQ (networks.size(), 30u);
    EXPECT_EQ (networks[0].name, "GMail");
    EXPECT_EQ (networks[29].name, "Douban");

    std::vector<juce::String> byIcon (30);

    for (const auto& entry : networks)
    {
        const auto index = entry.iconId.manifestId - 1;
        ASSERT_TRUE (index >= 0 && index < 30) << entry.name;
        EXPECT_TRUE (byIcon[(size_t) index].isEmpty()) << entry.name;
        byIcon[(size_t) index] = entry.name;
        EXPECT_TRUE (entry.addressTemplate.startsWith ("https://") || entry.addressTemplate.startsWith ("http://"));
    }

    EXPECT_TRUE (
        std::ranges::is_sorted (byIcon, [] (const auto& a, const auto& b) { return a.compareIgnoreCase (b) < 0; }));
}

TEST_F (ForumForms, TheShareGridIsEightEightEightAndACentredSixAndStaysOpen)
{
    test::OpenedAddresses launched;
    auto& opened = launched.addresses;

    auto& form = show (new cmn::SocialShareForm (manager.get(), "Try 'Glass'", "https://example.com/t/1"),
                       "Share the 'Glass' preset page via social networks");
    const auto& buttons = form.getNetworkButtons();
    ASSERT_EQ (buttons.size(), 30);

    std::map<int, std::vector<juce::Rectangle<int>>> rows;

    for (auto* button : buttons)
    {
        rows[button->getY()].push_back (button->getBounds());
        EXPECT_TRUE (button->getNormalImage().isValid());
        EXPECT_EQ (button->getTooltip(), button->network->name);
    }

    ASSERT_EQ (rows.size(), 4u);
    std::vector<size_t> counts;

    for (const auto& [y, row] : rows)
        counts.push_back (row.size());

    EXPECT_THAT (counts, ElementsAre (8u, 8u, 8u, 6u));

    const cmn::BaseForumForm::Metrics m;
    const auto inner = m.innerArea (form.getWidth());
    const auto& last = rows.rbegin()->second;
    const auto side = last.front().getWidth();
    EXPECT_EQ (side, (inner.getWidth() - 144) / 8);
    EXPECT_NEAR (last.front().getX() - inner.getX(), inner.getRight() - last.back().getRight(), 1);
    EXPECT_EQ (rows.begin()->second.front().getX(), inner.getX() + 16);
    EXPECT_EQ (form.getWidth(), 2 * m.margin + 656);
    EXPECT_EQ (form.getHeight(), form.getCancelButton().getBottom() + 2 * m.margin);

    EXPECT_EQ (backgroundOf (form), look->controlBackgroundColour);
    test::takeSnapshot (*dialogOf (form), "share-form");

    click (*buttons[3]); // Facebook
    click (*buttons[3]);
    ASSERT_EQ (opened.size(), 2u);
    EXPECT_EQ (opened[0], "https://www.facebook.com/sharer.php?u=https%3A%2F%2Fexample.com%2Ft%2F1");
    EXPECT_NE (dialogOf (form), nullptr);

    const juce::Component::SafePointer<cmn::SocialShareForm> shown (&form);
    click (form.getCancelButton());
    EXPECT_TRUE (test::waitUntil ([&] { return shown == nullptr; }));
}

} // namespace
