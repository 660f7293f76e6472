/*
 * Keeps a list of shared clips and one play position, which Update moves by the frame time before
 * the clip poses the object. Events run before the pose of their frame, and their callbacks may
 * start, stop or move playback themselves. Such changes raise playSerial_; RunEvents compares it
 * after each event, and Update returns at once when it differs, leaving the callback's time and
 * pose in place.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        return;
    }
    if (defaultClip_.empty()) {
        defaultClip_ = clip->name;
    }
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            // A clip of this name that is playing goes on in its old form, because current_ holds
            // its own reference; the next Play finds the new one.
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

std::shared_ptr<const AnimationClip> Animation::Find(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) {
            return clip;
        }
    }
    return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    return Find(name).get();
}

bool Animation::Play(std::string_view name) {
    std::shared_ptr<const AnimationClip> clip = Find(name);
    if (!clip) {
        return false;
    }
    current_ = std::move(clip);
    time_ = 0.0f;
    playing_ = true;
    ++playSerial_;
    // Only the pose is applied here. An event at time 0 runs in the next Update, whose range
    // starts at 0 inclusive.
    Pose(*current_, 0.0f);
    return true;
}

void Animation::Stop() {
    playing_ = false;
    ++playSerial_;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && current_ && current_->name == name;
}

const std::string& Animation::clip() const {
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

float Animation::normalizedTime() const {
    if (!current_) {
        return 0.0f;
    }
    // A clip without length has no fraction to compute, so it reads 0 while playing and 1
    // afterwards.
    return current_->length > 0.0f ? time_ / current_->length : (playing_ ? 0.0f : 1.0f);
}

void Animation::Sample(std::string_view name, float normalizedTime) {
    const std::shared_ptr<const AnimationClip> clip = Find(name);
    if (!clip || !std::isfinite(normalizedTime)) {
        return;
    }
    float t = normalizedTime;
    if (clip->loop) {
        // Keeps the fraction only, also for negative input: 2.25 becomes 0.25, -0.25 becomes 0.75
        // and exactly 1 becomes 0.
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    Pose(*clip, t * clip->length);
}

bool Animation::SetNormalizedTime(std::string_view name, float normalizedTime) {
    if (!current_ || current_->name != name || !std::isfinite(normalizedTime)) {
        return false;
    }
    const AnimationClip& clip = *current_;
    const float length = std::max(clip.length, 0.0f);
    float t = normalizedTime;
    if (clip.loop) {
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    // If the clip is playing, events at exactly this time still run in the next Update, since its
    // range includes its start.
    time_ = t * length;
    // A jump made from one of the clip's own events ends that frame's run through them.
    ++playSerial_;
    Pose(clip, time_);
    return true;
}

void Animation::OnEnable() {
    if (playAutomatically_ && !defaultClip_.empty()) {
        Play();
    }
}

// The open end stops an event from running twice: one at 0.5 is skipped by the frame from 0.4 to
// 0.5 and run by the frame from 0.5 to 0.6. The last frame of a clip has no successor, so
// includeEnd closes the range there.
bool Animation::RunEvents(const AnimationClip& clip, float from, float to, bool includeEnd) {
    const uint64_t serial = playSerial_;
    // Events run in the order they were added, not sorted by time.
    for (const AnimationEvent& event : clip.events) {
        const bool due =
            event.time >= from && (event.time < to || (includeEnd && event.time <= to));
        if (due && event.action) {
            event.action(gameObject());
            if (playSerial_ != serial) {
                return false;
            }
        }
    }
    return true;
}

void Animation::Update() {
    if (!playing_ || !current_) {
        return;
    }
    // Held here so that an event or listener replacing the clip cannot free it under us.
    const std::shared_ptr<const AnimationClip> clip = current_;
    // A negative length counts as zero.
    const float length = std::max(clip->length, 0.0f);
    const float from = time_;
    const float to = from + engine().time().deltaTime();

    if (clip->loop && length > 0.0f) {
        if (to < length) {
            if (!RunEvents(*clip, from, to, false)) {
                return;
            }
            time_ = to;
        } else {
            // Once round the end and back in; events of whole extra rounds in one long frame
            // are not repeated.
            if (!RunEvents(*clip, from, length, false)) {
                return;
            }
            // With length 1.0, from 0.9 and a frame of 0.3, the first run covers 0.9 to 1.0, time_
            // becomes 0.2 and the second run covers 0 to 0.2.
            time_ = std::fmod(to, length);
            if (!RunEvents(*clip, 0.0f, time_, false)) {
                return;
            }
        }
        Pose(*clip, time_);
        return;
    }

    // A clip without length also comes here, even a looping one: its first Update runs the events
    // at 0, applies the pose and ends it.
    const bool ends = to >= length;
    if (!RunEvents(*clip, from, ends ? length : to, ends)) {
        return;
    }
    time_ = ends ? length : to;
    Pose(*clip, time_);
    if (ends) {
        // Cleared before the listeners hear of the end, so one of them can start another clip and
        // nothing afterwards overwrites it.
        playing_ = false;
        ++playSerial_;
        AnnounceEnd(clip->name);
    }
}

void Animation::Pose(const AnimationClip& clip, float time) {
    GameObject& object = gameObject();
    // A clip that drives only the transform skips the component lookup altogether.
    if (!clip.NeedsTarget()) {
        clip.Apply(object, time, AnimationTarget{});
        return;
    }
    // The cached pointers are not owned, so they are used only while the object's component
    // version matches the one they were found at.
    if (targetVersion_ != object.componentsVersion()) {
        target_ = AnimationTarget::Of(object);
        targetVersion_ = object.componentsVersion();
    }
    clip.Apply(object, time, target_);
}

void Animation::AnnounceEnd(const std::string& name) {
    // Copied: a listener may add components; removals and destruction wait for the frame end.
    const std::vector<Behaviour*> listeners = gameObject().GetComponents<Behaviour>();
    const std::string clipName = name;
    for (Behaviour* listener : listeners) {
        listener->OnAnimationEnd(clipName);
    }
}

}  // namespace engine
