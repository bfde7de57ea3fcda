/*
 * Keeps a pool of round particles that is filled in bursts or at a steady rate, moved every update
 * and drawn as ellipses on the floor. Play resets the emission clocks and sends the first burst
 * through Emit, and Update then feeds Emit from the rate, ages and moves the pool and drops what
 * has expired. Draw only reads the pool, deriving colour and size from each particle's age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// Each system gets its own stream; creation order keeps runs repeatable.
std::uint64_t NextSeed() {
  static std::uint64_t counter = 0x2545F4914F6CDD1Dull;
  counter += 0x9E3779B97F4A7C15ull;
  return counter;
}
}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// A xorshift generator with a final multiply. The top 24 bits divided by 2^24 fit a float exactly,
// so the result lies in [0, 1) and never rounds up to 1. The state must not be zero, or it would
// stay zero.
float ParticleSystem::Next01() {
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  emitClock_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  emitting_ = false;
  playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // A slow trail emits nothing most frames: its place is only looked up for particles made.
  if (count <= 0 || static_cast<int>(particles_.size()) >= maxParticles) return;
  const Vec3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float angle = Next01() * 2.0f * kPi;
    const float speed = speedMin + (speedMax - speedMin) * Next01();
    // The square root spreads particles evenly over the disc; without it they would crowd the
    // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the area.
    const float r = spawnRadius * std::sqrt(Next01());
    const float a2 = Next01() * 2.0f * kPi;
    particles_.push_back({{origin.x + r * std::cos(a2), origin.z + r * std::sin(a2)},
                          {std::cos(angle) * speed, std::sin(angle) * speed},
                          0.0f});
  }
}

void ParticleSystem::Update() {
  const float dt = world().time().deltaTime;
  if (emitting_) {
    emitClock_ += dt;
    if (rate > 0) {
      // The fraction is carried over, so low rates still emit: at 20 per second and 0.016 s
      // frames, 0.32 is added each time, and the fourth frame reaches 1.28, emits one and keeps
      // 0.28.
      emitCarry_ += rate * dt;
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    if (!looping && emitClock_ >= duration) emitting_ = false;
  }
  // Clamped at zero so that a long frame stops particles instead of reversing them.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.pos += p.vel * dt;
    p.vel = p.vel * keep;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [this](const Particle& p) { return p.age >= lifetime; }),
      particles_.end());
  // A play ends when nothing more will be emitted and the last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(RenderContext& ctx) {
  const float life = lifetime > 1e-4f ? lifetime : 1e-4f;
  for (const Particle& p : particles_) {
    const float t = Clamp01(p.age / life);
    const Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                  Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
    const float radius = 0.5f * Lerp(startSize, endSize, t);
    ctx.painter.FillEllipse(ctx.floorToScreen, p.pos, {radius, radius}, LitColor(ctx, c * color));
  }
}

}  // namespace eng
