#pragma once

#include <cstdint>

namespace engine {
class Object;
}

// What the play state and the screens' frame ask of the services above them: the analytics' session,
// the adverts and the owner of the profile-picture downloads. The services implement it and register
// the one answer; with none registered no session is logged, no advert is showing or ready, and no
// picture is fetched.
class PlayServices {
public:
    static PlayServices* Current() { return current; }
    static void Register(PlayServices* services) { current = services; }

    // A new analytics session, with the summary of the last one (kept in the user-data map) sent first.
    virtual void StartSession() = 0;
    // The session's summary, written at each focus loss; it may throw.
    virtual void EndSession() = 0;
    // Local seconds since 1970 of the game's first start; 0 while unknown.
    virtual int64_t FirstOpenTime() const = 0;

    virtual bool ShowingAds() const = 0;
    virtual bool VideoAdsReady() const = 0;
    // The house adverts' floating icon is put away (a scene change is under way).
    virtual void HideFloatAds() = 0;

    // The object whose life bounds the profile-picture downloads, or null when there is none.
    virtual engine::Object* PictureDownloads() const = 0;

protected:
    // Never deleted through the face: the services own themselves.
    ~PlayServices() = default;

private:
    static inline PlayServices* current = nullptr;
};
