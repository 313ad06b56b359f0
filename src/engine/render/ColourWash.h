#pragma once
// A wash of colour over a world rectangle centred on its object: bands of
// blended colour from top to bottom, each as tall as the rectangle shared
// out evenly among them (a sky's light, a veil of night). Only the bands in
// view are drawn, each as one fill across the screen, so a wash as large as
// a map costs what a fill of the screen costs.

#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class ColourWash : public Drawable {
 public:
  // Top to bottom; a band of alpha 0 leaves what is under it as it is.
  std::vector<Color> bands;
  // The world size of the rectangle, centred on the object's position.
  Vec2 size{1.0f, 1.0f};

  // The band of each screen row from `top` (where the wash starts) down to
  // `bottom`, clipped to rows 0 to `screenHeight`: runs of rows of one band,
  // as [first row, row after the last, band], neighbouring bands of one
  // colour merged.
  struct Rows {
    int from = 0;
    int to = 0;
    int band = 0;
  };
  std::vector<Rows> rowsOnScreen(float top, float bottom, int screenHeight) const;

  Rect worldBounds() const override;
  void draw(const DrawContext& context) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<ColourWash>(*this); }
};

}  // namespace engine
