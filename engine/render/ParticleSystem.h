#pragma once
// Bursts and trails of round particles on the floor plane. Play() emits
// `burstCount` at once and then `rate` per second while playing (for
// `duration` seconds unless looping); Stop() stops emitting and lets the live
// particles fade out; Clear() removes them. Particles live in world space, so
// a trail stays behind a moving object. Draws come from the system's own
// random sequence, so effects never shift the game's random numbers.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class ParticleSystem : public Renderer {
 public:
  int burstCount = 12;
  float rate = 0;         // particles per second while playing
  float duration = 1.0f;  // emitting time of a non-looping play
  bool looping = false;
  bool playOnAwake = false;
  int maxParticles = 200;
  float lifetime = 0.6f;
  float speedMin = 1.0f, speedMax = 3.0f;    // world units per second
  float startSize = 0.25f, endSize = 0.05f;  // diameters in world units
  float drag = 2.0f;                         // fraction of speed lost per second
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float spawnRadius = 0;

  ParticleSystem();

  void Play();
  void Stop();
  void Clear();
  // Emitting, or a non-looping play whose particles are still alive.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Awake() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;

 private:
  struct Particle {
    Vec2 pos;  // world x, z
    Vec2 vel;
    float age;
  };
  void Emit(int count);
  float Next01();

  std::vector<Particle> particles_;
  std::uint64_t rng_;
  float emitClock_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace eng
