/*
 * Plays a clip against the engine's frame clock and keeps the backend informed. Play and Stop
 * report starts and ends, Update moves the position, and the setters pass through Changed, which
 * sends a Refresh only while playing and only when volume, pitch or looping differs from heard_.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

void AudioSource::SetClip(AudioClipHandle clip) {
    if (clip == clip_) {
        return;
    }
    // Stopping comes before the exchange, so the backend hears the Stop while the source still
    // holds the old clip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f);
    Changed();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(Finite(pitch, 1.0f), 0.0f);
    Changed();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Changed();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Changed();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    Changed();
}

float AudioSource::audibleVolume() const {
    if (mute_) {
        return 0.0f;
    }
    return volume_ * (group_ ? group_->volume() : 1.0f);
}

void AudioSource::Play() {
    // An object marked for destruction can stay active until the frame's end, so the mark is
    // tested separately.
    if (!clip_ || clip_->length() <= 0.0f || !isActiveAndEnabled() ||
        gameObject().destroyRequested()) {
        return;
    }
    if (playing_) {
        // A restart reaches the backend as a Stop followed by a Play, so the old sound ends first.
        AudioOutput::backend().Stop(*this);
    }
    playing_ = true;
    time_ = 0.0f;
    playFrame_ = engine().time().frameCount();
    // What Play starts with counts as heard, so the next Changed stays quiet unless something
    // differs.
    heard_ = {audibleVolume(), pitch_, loop_};
    AudioOutput::backend().Play(*this);
}

void AudioSource::Stop() {
    time_ = 0.0f;
    if (!playing_) {
        return;
    }
    playing_ = false;
    AudioOutput::backend().Stop(*this);
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::clamp(Finite(seconds, 0.0f), 0.0f, length);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_) {
        return;
    }
    // A mixer group may have changed its volume since the last frame.
    Changed();
    if (engine().time().frameCount() == playFrame_) {
        return;
    }
    // The clip cannot be null here: Play requires one of positive length, and SetClip stops the
    // source before changing it.
    const float length = clip_->length();
    time_ += engine().time().deltaTime() * pitch_;
    if (time_ < length) {
        return;
    }
    if (loop_) {
        // The overshoot is kept: in a 2 s clip, 2.1 s goes on at 0.1 s. fmod also copes with a
        // frame longer than several rounds.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

void AudioSource::Changed() {
    if (!playing_) {
        return;
    }
    const Heard now{audibleVolume(), pitch_, loop_};
    if (now != heard_) {
        heard_ = now;
        AudioOutput::backend().Refresh(*this);
    }
}

}  // namespace engine
