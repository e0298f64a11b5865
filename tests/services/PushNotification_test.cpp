// Local notifications on the recording service: the permission asked once the store has
// loaded, the night clamp on a time's own date, the re-plan of designer messages, rents and the
// port and shop timers, the pause reminders, and the emoji codes.
#include "services/PushNotification.h"

#include "core/DataManager.h"
#include "core/UserConsentManager.h"
#include "platform/Notifications.h"
#include "services/AppLovinBase.h"
#include "support/StoreRig.h"

namespace {

using rivertow::DataManager;
using rivertow::DateTime;
using rivertow::DateTimeKind;
using rivertow::PushNotification;

// A local date-time of the rigs' day (offset 0: local and universal readings agree).
DateTime At(int day, int hour, int minute = 0) {
    // Year and month are fixed, so a test names only day and time; a result that leaves March,
    // like the last clamp case, has to be written out in full.
    return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
}
// The wall clock at a local time of the rigs' month.
void ClockAt(const DateTime& local) {
    engine::WallClock::SetFixed(PushNotification::ToUtcMicros(local), 0);
}

TEST(PushClamp, NightTimesMoveToTheMorningOfTheirOwnDate) {
    // The pairs sit on both edges of the night: 22:00 already counts as night and 21:59 does not,
    // 7:00 is already morning and 6:59 is not. Times from 22:00 on move to the next date, times
    // before 7:00 stay on their own, and the 31st rolls over into April.
    const std::pair<DateTime, DateTime> cases[] = {
        {At(14, 23, 30), At(15, 7)},  // late tonight: tomorrow morning
        {At(14, 5), At(14, 7)},       // early today: this morning
        {At(15, 3), At(15, 7)},       // early tomorrow: tomorrow morning
        {At(14, 21, 59), At(14, 21, 59)},
        {At(14, 7), At(14, 7)},
        {At(14, 22), At(15, 7)},
        {At(14, 6, 59), At(14, 7)},
        {At(16, 23), At(17, 7)},  // two days ahead, late: the morning after that day
        {At(31, 22, 30), DateTime(2026, 4, 1, 7, 0, 0, DateTimeKind::Local)},
    };
    for (const auto& [in, out] : cases) {
        // 22 is the hour the night starts and 7 the hour it ends; the result does not depend on
        // the current time, so no clock is set here.
        const DateTime got = PushNotification::ClampPushTime(in, 22, 7);
        EXPECT_EQ(got, out) << in.ToString() << " gave " << got.ToString();
    }
}

TEST(PushEmoji, CodesBecomeTheirSequences) {
    EXPECT_EQ(PushNotification::ReplaceEmoji(":ship: ahoy :coin::coin:"),
              "\u26F5\uFE0F ahoy \U0001FA99\U0001FA99");
    // One code can become several code points. The joiner U+200D and the selector U+FE0F belong to
    // the sequence, and dropping either would fail the comparison.
    EXPECT_EQ(PushNotification::ReplaceEmoji(":capitan:"), "\U0001F468\U0001F3FB\u200D\u2708\uFE0F");
    // A colon that closes no known code stays in the text as it is.
    EXPECT_EQ(PushNotification::ReplaceEmoji("no codes: here"), "no codes: here");
    EXPECT_EQ(PushNotification::ReplaceEmoji(""), "");
    // ":low_energy:" is not read as ":fuel:" or anything shorter.
    EXPECT_EQ(PushNotification::ReplaceEmoji(":low_energy:"), "\U0001FAAB");
}

class PushTest : public ::testing::Test, public rigs::StoreRig {
  protected:
    void SetUp() override {
        rigs::EngineSetup s;
        s.random = 7;
        StartEngine(s);
        // Planned() finds notifications by their translated text, so the real terms must be loaded
        // and the language fixed before anything is planned.
        engine::Localization::Load(RIVERTOW_DATA_DIR);
        engine::Localization::SetLanguage("en");
        // The tests' usual now is 14 March, 15:30; expected times such as 15:33 are counted from
        // it.
        ClockAt(At(14, 15, 30));
        service = engine::Notifications::Install<engine::RecordingNotifications>();
    }
    // The service and the consent instance are reached through statics and would carry over into
    // the next test, so both are reset once the engine has stopped.
    void TearDown() override {
        StopEngine();
        engine::Notifications::SetService(nullptr);
        rivertow::UserConsentManager::ResetInstance();
    }
    // Builds the scheduler on an inactive object, so that the channel and the rent message are
    // filled in before activation starts it. The three steps give the permission answer time to
    // arrive; pass false to look at the state before that.
    PushNotification* MakeScheduler(bool run = true) {
        auto* go = engine::GameObject::Create("Push");
        go->SetActive(false);
        push = go->AddComponent<PushNotification>();
        push->ChannelID = "river";
        push->RentMessage = {"push_rent_title", "push_rent_body", 0, ""};
        go->SetActive(true);
        if (run) Step(3);
        return push;
    }
    // Fire times of the planned notifications whose text is the translated `term`, in order.
    std::vector<DateTime> Planned(const std::string& term) const {
        std::vector<DateTime> out;
        // Takes the same two steps as the scheduler, translation and then emoji codes; comparing
        // with the bare translation would miss texts that hold a code.
        const std::string text = PushNotification::ReplaceEmoji(engine::Localization::Translate(term));
        // Microseconds times 10 are the 100 ns ticks of DateTime, counted from the Unix epoch. The
        // result can be labelled Local without a shift because the rigs' offset is 0.
        for (const auto& n : service->planned)
            if (n.text == text)
                out.push_back(DateTime(DateTime::UnixEpochTicks + n.fireUtcMicros * 10, DateTimeKind::Local));
        return out;
    }
    engine::RecordingNotifications* service = nullptr;
    PushNotification* push = nullptr;
};

TEST_F(PushTest, ThePermissionIsAskedOnceTheStoreHasLoadedThenEverythingIsPlanned) {
    // Without a store the scheduler never asks and never starts.
    MakeScheduler();
    EXPECT_EQ(service->permissionRequests, 0);
    EXPECT_FALSE(push->isStarted());
    // The first scheduler must be gone before the next one is made, since a second copy gives way
    // to a running one.
    engine::Object::DestroyImmediate(push->gameObject());
    MakeStore([](DataManager& d) { d.player.AdsTimer = At(14, 18); });
    MakeScheduler(false);
    // The request goes out on activation, before any step has run.
    EXPECT_EQ(service->permissionRequests, 1);
    EXPECT_FALSE(push->isStarted());  // the answer comes on a later frame
    Step(3);
    EXPECT_EQ(service->permissionRequests, 1);
    ASSERT_TRUE(push->isStarted());
    EXPECT_EQ(PushNotification::Instance(), push);
    ASSERT_EQ(service->channels.size(), 1u);
    const auto& c = service->channels[0];
    EXPECT_EQ(c.id, "river");
    EXPECT_EQ(c.name, "Default Channel");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, 3);
    EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
    // Planning clears the old notifications first, so even the first start cancels once.
    EXPECT_EQ(service->cancelAllCount, 1);
    // There are no rents and no designer messages here, which leaves the shop timer at 18:00 as
    // the one thing to plan.
    ASSERT_EQ(service->planned.size(), 1u);
    const auto& n = service->planned[0];
    EXPECT_EQ(n.channelId, "river");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.style, 2);
    EXPECT_EQ(n.title, PushNotification::ReplaceEmoji(engine::Localization::Translate("shop_push_title")));
    // The comparison above runs ReplaceEmoji on both sides and would hold even if it replaced
    // nothing; this line proves that it did.
    EXPECT_NE(n.title.find("\U0001F381"), std::string::npos);  // ":gift:" replaced
    // A second copy gives way to the running scheduler.
    engine::Ref<PushNotification> other(
        engine::GameObject::Create("Push2")->AddComponent<PushNotification>());
    Step();
    // The reference turns false once its object is destroyed, which takes a step to happen.
    EXPECT_FALSE(other);
    EXPECT_EQ(PushNotification::Instance(), push);
}

TEST_F(PushTest, WithoutThePermissionNothingIsSent) {
    service->answer = engine::NotificationPermission::Denied;
    MakeStore([](DataManager& d) { d.player.AdsTimer = At(14, 18); });
    MakeScheduler();
    // A refusal still finishes the start; it just leaves no channel and no plans behind.
    EXPECT_TRUE(push->isStarted());
    EXPECT_TRUE(service->planned.empty());
    EXPECT_TRUE(service->channels.empty());
    // A direct call is held back as well, not only the planning done at the start.
    push->RegisterPush("shop_push_title", "shop_push_body", At(14, 18));
    EXPECT_TRUE(service->planned.empty());
}

TEST_F(PushTest, DesignerMessagesComeAtTheirHoursAndNeverInThePast) {
    MakeStore();
    MakeScheduler();
    push->messages = {{"m_early", "push_daily_0_body", 6, ""}, {"m_late", "push_daily_1_body", 20, ""}};
    // At half past each hour this tries a now before, inside and after the eight-hour windows that
    // open at 6:00 and at 20:00.
    for (int hour : {0, 9, 15, 23}) {
        const DateTime now = At(14, hour, 30);
        // The time is captured by value because the function stays in the scheduler after this
        // pass of the loop has ended.
        push->clock = [now] { return now; };
        push->RegisterPushes();
        for (const auto& [term, delay] :
             {std::pair{"push_daily_0_body", 6}, std::pair{"push_daily_1_body", 20}}) {
            const std::vector<DateTime> at = Planned(term);
            // Exactly one per message, though RegisterPushes runs again on every pass: each
            // re-plan replaces the one before. The assertion stops the test here because the lines
            // below read at[0].
            ASSERT_EQ(at.size(), 1u) << term;
            const DateTime today = At(14, 0).AddHours(delay), tomorrow = today.AddDays(1);
            const bool isToday = at[0] >= today && at[0] < today.AddHours(8);
            const bool isTomorrow = at[0] >= tomorrow && at[0] < tomorrow.AddHours(8);
            EXPECT_TRUE(isToday || isTomorrow) << term << " at " << hour << ": " << at[0].ToString();
            EXPECT_GT(at[0], now) << term << " at " << hour;
            // Before the window opens the message must still come today, and after it closes it
            // must wait for tomorrow. Inside it either day will do as long as the time lies ahead:
            // at 9:30 the 6:00 message may come later today or tomorrow, at 15:30 only tomorrow.
            if (now < today) {
                EXPECT_TRUE(isToday) << term << " at " << hour;
            }
            if (now >= today.AddHours(8)) {
                EXPECT_TRUE(isTomorrow) << term << " at " << hour;
            }
            EXPECT_EQ(at[0].Minute(), 0);
        }
    }
}

TEST_F(PushTest, RentsAreNotifiedInListOrderFiveMinutesApartAtLeast) {
    const DateTime now = At(14, 15, 30);
    MakeStore([now](DataManager& d) {
        auto rent = [](DateTime end, int reduced = 0) {
            rivertow::DM_rent r;
            r.Data_end = end;
            r.ReducedHours = reduced;
            return r;
        };
        // With now at 15:30, the end at 15:40 is kept and 15:42 is too close to it. 16:00 is kept,
        // so 15:50 and 15:35 come too late in the list. The last ends at 19:10, less two hours is
        // 17:10, and is kept. Sorting the list first would give another result, starting with
        // 15:35.
        d.Rents = {rent(now.AddMinutes(10)),
                   rent(now.AddMinutes(12)),
                   rent(now.AddMinutes(30)),
                   rent(now.AddMinutes(20)),                  // after a later end: dropped
                   rent(now.AddMinutes(5)),                   // ended before the marker
                   rent(now.AddHours(3).AddMinutes(40), 2)};  // shortened by two videos
    });
    MakeScheduler();
    const std::vector<DateTime> at = Planned("push_rent_body");
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], now.AddMinutes(10));
    EXPECT_EQ(at[1], now.AddMinutes(30));
    EXPECT_EQ(at[2], now.AddHours(1).AddMinutes(40));
}

TEST_F(PushTest, ShopAndPortTimersAcrossTheNightEdges) {
    // The clock moves to 21:00 before the scheduler is made, so that 21:30 is still ahead and the
    // night lies between now and the other two timers.
    ClockAt(At(14, 21, 0));
    MakeStore([](DataManager& d) {
        d.player.AdsTimer = At(14, 23, 30);
        d.player.LastTimeOfReset = At(15, 3, 0);
        d.player.StartTimerFuel = At(14, 20, 30);
    });
    MakeScheduler();
    EXPECT_EQ(Planned("shop_push_body"), std::vector<DateTime>{At(15, 7)});
    EXPECT_EQ(Planned("push_port_attempts_refresh_body"), std::vector<DateTime>{At(15, 7)});
    // The fuel timer holds its start, not its end: started at 20:30, it is due one hour later.
    EXPECT_EQ(Planned("push_port_fuel_body"), std::vector<DateTime>{At(14, 21, 30)});  // not clamped
    // Due ones are shown when their time comes.
    engine::WallClock::Advance(31LL * 60 * 1'000'000);
    Step();
    ASSERT_EQ(service->shown.size(), 1u);
    EXPECT_EQ(service->shown[0].text,
              PushNotification::ReplaceEmoji(engine::Localization::Translate("push_port_fuel_body")));
}

TEST_F(PushTest, APassedShopTimerIsClearedAndSavedWithoutANotification) {
    MakeStore([](DataManager& d) { d.player.AdsTimer = At(14, 9); });
    bool saved = false;
    // The listener is added before the scheduler exists, because the save already happens during
    // its start.
    store->onSaveData.Add([&saved] { saved = true; });
    MakeScheduler();
    EXPECT_FALSE(store->player.AdsTimer.IsSet());
    EXPECT_TRUE(saved);
    EXPECT_TRUE(Planned("shop_push_body").empty());
}

class PushPauseTest : public PushTest {
  protected:
    void Start(const rigs::StoreFill& fill) {
        // The advert component has to exist because the pause tests switch its two on-screen
        // flags.
        ads = engine::GameObject::Create("Ads")->AddComponent<rivertow::AppLovinBase>();
        MakeStore(fill);
        MakeScheduler();
    }
    rivertow::AppLovinBase* ads = nullptr;
};

TEST_F(PushPauseTest, LeavingPlansTheStartsReminderAndReturningRePlans) {
    Start([](DataManager& d) {
        d.player.StartTimerFuel = DateTime();
        d.player.CountStartFuel = 2;
    });
    // The start has already cancelled once, so the return is measured against this count and not
    // against zero.
    const int cancels = service->cancelAllCount;
    eng->SendApplicationPause(true);
    EXPECT_TRUE(push->m_IsExitPushSended);
    // Two starts are left, so the reminder is planned three minutes after leaving at 15:30.
    EXPECT_EQ(Planned("push_port_attempts_stayed_body"), std::vector<DateTime>{At(14, 15, 33)});
    eng->SendApplicationPause(false);
    EXPECT_FALSE(push->m_IsExitPushSended);
    EXPECT_EQ(service->cancelAllCount, cancels + 1);
    EXPECT_TRUE(Planned("push_port_attempts_stayed_body").empty());
}

TEST_F(PushPauseTest, NoReminderWhileAnAdvertIsOnScreen) {
    Start([](DataManager& d) { d.player.CountStartFuel = 2; });
    // Sets one flag at a time, to show that an interstitial or a rewarded video is each enough to
    // hold the reminder back.
    for (int which = 0; which < 2; ++which) {
        ads->isInterActive = which == 0;
        ads->isRewardActive = which == 1;
        eng->SendApplicationPause(true);
        EXPECT_TRUE(service->planned.empty());
        EXPECT_FALSE(push->m_IsExitPushSended);
    }
}

TEST_F(PushPauseTest, TheNoAdsReminderComesAtTheOffersEndWhenLittleIsLeft) {
    struct Case {
        float secondsLeft;
        DateTime expected;
    };
    const DateTime now = At(14, 15, 30);
    // With 20 minutes left the reminder falls on the offer's end, 15:50; with three hours left it
    // comes five minutes after leaving, at 15:35.
    const Case cases[] = {{20 * 60, now.AddMinutes(20)}, {3 * 3600, now.AddMinutes(5)}};
    for (const Case& c : cases) {
        // Each case needs its own store and its own plans, so the engine is rebuilt inside the
        // loop.
        StopEngine();
        SetUp();
        Start([&](DataManager& d) {
            // No starts left keeps the other reminder, the one about remaining starts, out of this
            // test.
            d.player.CountStartFuel = 0;
            rivertow::DM_Offer o;
            o.PurchaiseID = "noads_pack_kettlow";
            // The time available runs from the activation ten minutes ago, so those 600 s are
            // added back: 1200 + 600 = 1800 s from 15:20 ends at 15:50.
            o.AvailableTime = c.secondsLeft + 600;
            o.IsShowed = o.IsActive = true;
            o.ActivationTime = now.AddMinutes(-10);
            d.Offers = {o};
        });
        eng->SendApplicationPause(true);
        EXPECT_EQ(Planned("push_noads_pack_body"), std::vector<DateTime>{c.expected}) << c.secondsLeft;
        // This reminder leaves the flag alone; it belongs to the one about remaining starts.
        EXPECT_FALSE(push->m_IsExitPushSended);
    }
}

}  // namespace
