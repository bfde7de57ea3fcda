/*
 * Draws one frame of a world: it gathers the enabled renderers and overlays of active objects,
 * sorts them, and records them through the painter, which sends them at End. Renderers need a
 * camera, while overlays are drawn without one too. The leading static renderers can be replaced
 * by a cached ground picture. The painter and the three caches belong to one SDL renderer and are
 * switched together.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/GroundCache.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"

namespace eng {

RenderSystem::RenderSystem() : RenderSystem(nullptr) {}

RenderSystem::RenderSystem(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::make_unique<TextCache>(renderer)),
      ground_(std::make_unique<GroundCache>(renderer)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderer(SDL_Renderer* renderer) {
  // The painter's own textures must go while their renderer still exists, so call this before
  // destroying the old one.
  painter_.ReleaseTextures();
  text_ = std::make_unique<TextCache>(renderer);
  textures_ = std::make_unique<TextureCache>(renderer);
  ground_ = std::make_unique<GroundCache>(renderer);
  renderer_ = renderer;
}

void RenderSystem::SetAmbientLight(World& world, Color color) {
  if (RenderSystem* rs = world.GetSystem<RenderSystem>()) rs->ambientLight = color;
}

Color RenderSystem::AmbientLight(const World& world) {
  if (const RenderSystem* rs = world.GetSystem<RenderSystem>()) return rs->ambientLight;
  return {1, 1, 1, 1};
}

void RenderSystem::Render(World& world) {
  if (!renderer_) return;
  const Camera* camera = Camera::main(world);
  const Color background = camera ? camera->backgroundColor : clearColor;
  RenderContext ctx{painter_,    *textures_, *text_,
                    world,       camera,     camera ? camera->FloorToScreen() : Affine2D::Identity(),
                    ambientLight};

  items_.clear();
  overlays_.clear();
  // One running number across all objects, used as the last sort key: std::sort does not keep the
  // order of equal items, so ties could otherwise swap between frames and flicker.
  int index = 0;
  for (const auto& owned : world.objects()) {
    GameObject& o = *owned;
    if (o.destroying() || !o.activeInHierarchy()) continue;
    scratchRenderers_.clear();
    scratchOverlays_.clear();
    o.GetComponents<Renderer>(scratchRenderers_);
    o.GetComponents<OverlayDrawer>(scratchOverlays_);
    for (Renderer* r : scratchRenderers_)
      if (r->enabled()) items_.push_back({r, r->sortingLayer, r->sortingOrder, o.transform().position().y, index++});
    for (OverlayDrawer* d : scratchOverlays_)
      if (d->enabled()) overlays_.push_back({d, d->OverlayOrder(), index++});
  }

  std::size_t first = 0;
  bool ground = false;
  if (camera) {
    // Later items cover earlier ones: layer decides first, then order, then the object's height,
    // so of two in the same layer and order the higher one is drawn on top.
    std::sort(items_.begin(), items_.end(), [](const SortItem& a, const SortItem& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.height != b.height) return a.height < b.height;
      return a.index < b.index;
    });
    // The static renderers under everything else come from the cached ground.
    groundRun_.clear();
    while (first < items_.size() && items_[first].renderer->isStatic) groundRun_.push_back(items_[first++].renderer);
    // The run stops at the first renderer that is not static, because a static one sorted above it
    // has to be drawn after it. This happens before Begin opens the screen's frame.
    ground =
        !groundRun_.empty() && ground_->Prepare(painter_, ctx, groundRun_, background, Screen::kWidth, Screen::kHeight);
    // Without a cached ground, the static renderers are drawn one by one with the rest.
    if (!ground) first = 0;
  }
  painter_.Begin(renderer_, Screen::kWidth, Screen::kHeight);
  if (ground)
    ground_->Copy(painter_);
  else
    painter_.Clear(background);
  if (camera)
    for (std::size_t i = first; i < items_.size(); ++i) items_[i].renderer->Draw(ctx);

  std::sort(overlays_.begin(), overlays_.end(), [](const OverlayItem& a, const OverlayItem& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  for (const OverlayItem& it : overlays_) it.drawer->DrawOverlay(ctx);

  // Asked only after all drawing, so that textures made during this frame are counted in the sum.
  if (keepUnchangedFrames) painter_.MayKeep(text_->rasterizations() + textures_->made() + ground_->tilesPainted());
  painter_.End();
  // Comes after End, since the recorded commands refer to their textures until they are sent.
  text_->EndFrame();
  ++frames_;
}

}  // namespace eng
