/*
 * Pays out energy for elapsed time, measured by the date header of a server's answers instead of
 * the device's clock. Awake waits for the data store and starts Generation, which alternates
 * between FetchServerDate and ApplyGeneration. Each fetch ends only once a date has been read, so
 * a payment has a fresh m_CurrentTime to work with. The saved LastInternetTime marks the moment up
 * to which time has been paid. The same answers set the connection state, which listeners receive
 * through an event.
 */
#include "services/ResourcesAutoGeneration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/DataManager.h"
#include "platform/Log.h"

namespace rivertow {

namespace {
// The constant exists for its initialiser, which registers this component as the provider of
// IConnectivity at program start. The lookup asks for the instance when called, so it may give
// null before Awake.
[[maybe_unused]] const bool kConnectivityLookup = ServiceLookup<IConnectivity>::Install(
    []() -> IConnectivity* { return ResourcesAutoGeneration::Instance(); });
}  // namespace

void GeneratedResource::Reflect(engine::FieldVisitor& v) {
    v.field("Type", Type)
        .field("Value", Value)
        .field("ValuePerSecond", ValuePerSecond)
        .field("GenerationLimit", GenerationLimit);
}

void ResourcesAutoGeneration::Reflect(engine::FieldVisitor& v) {
    v.field("m_GenerationTick", m_GenerationTick)
        .field("m_RetryDelay", m_RetryDelay)
        .field("m_Server", m_Server)
        .field("m_Resources", m_Resources);
}

void ResourcesAutoGeneration::Awake() {
    // The first object serves the process; a later copy (the scene loaded again) stays idle.
    if (_instance) return;
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::Ref<ResourcesAutoGeneration> self(this);
    DataManager::getInstance([self](DataManager* d) {
        ResourcesAutoGeneration* me = self.get();
        // The test of m_Data keeps a repeated callback from starting a second Generation, which
        // would run beside the first on the same player data.
        if (!me || !d || me->m_Data) return;
        me->m_Data = d;
        me->routine_ = me->StartCoroutine(me->Generation());
    });
}

void ResourcesAutoGeneration::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

// Answers once: the flag is cleared by the call itself, even when the result is false because of
// the tutorial or an existing connection.
bool ResourcesAutoGeneration::IsShowFirstLaunch() {
    const bool tutorial = m_Data && m_Data->Tutorial.isTutorial();
    const bool show = !m_IsConnected && m_IsFirstLaunch && !tutorial;
    m_IsFirstLaunch = false;
    return show;
}

float ResourcesAutoGeneration::ClampGeneratedResource(float _generated, float _currentValue,
                                                      float m_MaxValue) {
    const float room = m_MaxValue - _currentValue;
    // Written as a negation so that NaN gives 0 as well. It also keeps std::clamp from getting an
    // upper bound below its lower one, which is undefined. With 8 of 10 held and 5 generated, the
    // result is 2.
    if (!(room > 0)) return 0;
    return std::clamp(_generated, 0.0f, room);
}

std::optional<DateTime> ResourcesAutoGeneration::ParseServerDate(const std::string& text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters, nothing else.
    static constexpr std::array<const char*, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Every fixed position used below relies on this length, so the test must stay first.
    if (text.size() != 29) return std::nullopt;
    auto digits = [&](std::size_t at, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    const std::string day = text.substr(0, 3), month = text.substr(8, 3);
    int weekday = -1, mon = -1;
    for (int i = 0; i < 7; ++i)
        if (day == days[i]) weekday = i;
    for (int i = 0; i < 12; ++i)
        if (month == months[i]) mon = i + 1;
    int d = 0, y = 0, h = 0, mi = 0, s = 0;
    if (weekday < 0 || mon < 0 || text.compare(3, 2, ", ") != 0 || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.compare(25, 4, " GMT") != 0 ||
        !digits(5, 2, d) || !digits(12, 4, y) || !digits(17, 2, h) || !digits(20, 2, mi) || !digits(23, 2, s))
        return std::nullopt;
    // Only what the digits leave open is tested; the month comes from the table and is already 1
    // to 12. A leap second written as 60 is refused.
    if (y < 1 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const DateTime date(y, mon, d, h, mi, s, DateTimeKind::Utc);
    // The calendar clamps impossible days: a date it changed, or a weekday that does not match,
    // is not the server's date.
    if (date.Day() != d || date.Month() != mon || date.Year() != y || date.DayOfWeek() != weekday)
        return std::nullopt;
    return date;
}

GeneratedResource* ResourcesAutoGeneration::energyEntry() {
    for (GeneratedResource& r : m_Resources)
        if (r.Type == BankType::Energy) return &r;
    return nullptr;
}

// A failed call passes an empty header on, which ParseServerDate refuses, so both kinds of failure
// end as not connected. The HTTP status is not consulted: an error page with a readable date still
// counts as a connection.
void ResourcesAutoGeneration::answer(const engine::HttpResponse& r) {
    const std::string header = r.ok ? r.header("date") : std::string();
    const std::optional<DateTime> date = ParseServerDate(header);
    if (!r.ok)
        engine::Log::Debug(fmt::format("ResourcesAutoGeneration: no answer from {}: {}", m_Server, r.error));
    else if (!date)
        engine::Log::Warningf("ResourcesAutoGeneration: {} answered without a readable date (\"{}\")",
                              m_Server, header);
    // A header that does not parse is no date: not connected, and nothing changes.
    if (date) m_CurrentTime = *date;
    m_IsConnected = date.has_value();
    answered_ = true;
    // Raised last, so that listeners already see the new time and connection state. It fires for
    // every answer, not only when the state changes.
    Action_InternetUpdateState.Invoke(m_IsConnected);
}

// Loops until a date arrives, so a caller that awaits it resumes only when connected. Failed
// attempts are spaced by m_RetryDelay in real time, which a paused or slowed game clock does not
// stretch.
engine::Routine ResourcesAutoGeneration::FetchServerDate() {
    fetching_ = true;
    for (;;) {
        engine::HttpRequest request;
        request.url = m_Server;
        request.timeoutSeconds = 10;
        call_ = engine::Http::Get(request);
        co_await engine::WaitUntil([this] { return call_ && call_->done(); });
        answer(call_->response());
        call_.reset();
        if (m_IsConnected) break;
        co_await engine::WaitForSecondsRealtime(m_RetryDelay);
    }
    co_await engine::NextFrame();
    fetching_ = false;
}

void ResourcesAutoGeneration::ApplyGeneration() {
    if (!m_Data) return;
    DM_player& player = m_Data->player;
    // Both instants in UTC: a save written before the dates were kept in UTC holds local time.
    DateTime last = player.LastInternetTime;
    if (last.Kind() != DateTimeKind::Utc) last = last.ToUniversalTime();
    // Whole seconds only. A server date less than a second behind the saved one truncates to zero
    // and is not treated as a step back.
    const double elapsed = std::trunc((m_CurrentTime - last).TotalSeconds());
    if (elapsed < 0) {
        // A server date before the saved one pays nothing and keeps the saved date: the time
        // between them was paid already.
        engine::Log::Warningf(
            "ResourcesAutoGeneration: the server's date {} is before the saved {}; nothing paid",
            m_CurrentTime.ToString(), last.ToString());
        return;
    }
    if (GeneratedResource* e = energyEntry()) {
        // Time adds to the store only while energy is below the limit; time spent at or above it
        // earns nothing.
        if (e->GenerationLimit > static_cast<float>(player.Energy))
            e->Value += static_cast<float>(elapsed) * e->ValuePerSecond;
        if (e->GenerationLimit > static_cast<float>(player.Energy)) {
            const float n = std::floor(
                ClampGeneratedResource(e->Value, static_cast<float>(player.Energy), e->GenerationLimit));
            if (n >= 1) {
                // The fraction stays for the next tick. With 0.4 left over, 30 seconds at 0.05 per
                // second give 1.9: one energy is paid and 0.9 remains.
                e->Value -= n;
                player.AddEnergy(static_cast<int>(n));
            }
            m_Data->SaveData(true);
        }
    }
    // Moved forward even when nothing was paid, so that the same seconds are not counted again at
    // the next tick.
    player.LastInternetTime = m_CurrentTime;
    m_Data->SaveData(true);
}

engine::Routine ResourcesAutoGeneration::Generation() {
    co_await FetchServerDate();
    // A player without a saved date starts from the server's current one, so the first payment
    // covers zero seconds instead of the span since an unset date.
    if (m_Data && !m_Data->player.LastInternetTime.IsSet()) m_Data->player.LastInternetTime = m_CurrentTime;
    for (;;) {
        ApplyGeneration();
        co_await engine::WaitForSecondsRealtime(m_GenerationTick);
        co_await FetchServerDate();
    }
}

REGISTER_COMPONENT(ResourcesAutoGeneration) {}

}  // namespace rivertow
