#pragma once
// The main interface. Here: the map-transition screen, a dark screen with a
// progress bar and its percentage, shown while a map loads, and the HUD: the
// on-screen stick with the player's buttons, the direction pad, the health
// and Ki bars and the date. Panels and the skill bar are not in the game yet:
// asking for one is logged.
//
// The HUD's objects by name, as the player's controller finds them: "HPSLIDE"
// and "MPSLIDE" (the bars' fills), "HP" and "MP" (their texts), "ExpHolder"
// (the level label), "PlayerMpHolder" (the Ki bar), "ATK" and "ATK2" (the two
// attack controls). The stick's holder "joystick" has as children 0 the
// stick, 1 the remote-attack control ("ATK2"), 2 the fly button, 3 the
// cultivate button, 4 the target button, 5 the breakthrough button, 6 the
// dash image, 7 the team-command button, 8 the team-command panel (four
// buttons) and 9 "ATK"; a control's button is child 0 of its child 0. The
// direction pad's children 0 to 3 (up, down, left, right) each hold an image.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class FloatingJoystick;
class SkillBook;
class Team;
class Things;
class atk;
class Stats;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class canvasManager : public engine::Component {
 public:
  void onDisable() override;
  void onDestroy() override;

  // Shows the transition screen, empty.
  void setupTrasition();
  // The progress text ("45%") and the bar's fill, 0 to 1.
  void updateTransition(const std::string& text, float scale);
  // Hides the transition screen.
  void releaseTransition();

  bool transitionShown() const { return pass_ != 0; }
  const std::string& transitionText() const { return text_; }
  float transitionScale() const { return scale_; }

  // The HUD over the world, made once when the player enters it: a canvas
  // on this object with the stick and its buttons, the pad, the bars and the date.
  void showHud();
  // The stick on child 0 of the holder, or null before the HUD exists.
  FloatingJoystick* floatingJoystick() const;
  // Whether a talk line can be skipped: shows or hides the attack control,
  // which skips lines during a talk.
  void setSkipable(bool skipable);
  bool skipable() const { return skipable_; }
  // Redraws the skill bar (there is none yet: the redraws are counted).
  void resetSkillBar(Stats* stats);
  int skillBarRedraws() const { return skillBarRedraws_; }
  // Redraws the player's buff row (there is none yet).
  void resetPlayerBuffUI();
  // Opens a dependent panel by its code: 4 the mission board's list
  // (canvasManagerMissions.cpp); the others do not exist yet: the request is
  // logged and kept.
  void openDependency(int code);
  // A mission's progress, floated over the HUD: "<title>: c/t", with
  // " (<complete>)" once completed; the title is key `key` of table `table`.
  void playMissionProgessAnim(const std::string& table, const std::string& key, int current, int target,
                              bool completed);
  const std::string& lastMissionProgress() const { return missionProgress_; }

  // ---- What the menus give and take (canvasManagerGains.cpp) ------------------------
  // A note to read: the text of the "UI" key, floated at the centre.
  void setInform(const std::string& key);
  const std::string& lastInform() const { return inform_; }
  // The character whose menu is open (the player) learns the skill.
  void addSkill(std::shared_ptr<atk> skill);
  // The item leaves that character's bag: `amount`, or one for -1.
  void removeItemInv(std::shared_ptr<Things> item, std::int64_t amount);
  // The team's members on the HUD (there is no member list yet: counted).
  void updateTeamMem(const Team* team);
  int teamRedraws() const { return teamRedraws_; }
  // The book's "read" action: the reading panel with one reading's points.
  void readSkillBook(std::shared_ptr<SkillBook> book);
  int lastDependency() const { return lastDependency_; }
  // Stand-alone panels by code: 2 the rebirth note, 3 the death note
  // (canvasManagerNotes.cpp); any other code is logged.
  void openNonDependency(int code);
  // The death note.
  void playPlayerDiedAnim();
  // On: a touch-blocking layer over the world and `onUI` (nothing when
  // already on). Off: the layer goes and `offUI` is raised, unless a note is
  // still open, when it stays on.
  void setUIBOOL(bool on);

  // Writes the calendar's date into the HUD: "Year 1", "Month 1", "Day 1" on
  // three lines, the words from the table "Time". The calendar's end of a
  // day, month and year and a change of language call it.
  void updateTimeUI();

  // The weather changed (a weatherState): the date takes the weather's
  // colour, dark under the sun, blue under clouds, white in rain and at night.
  void changeWeather(int weather);
  int shownWeather() const { return weather_; }

  // The stick's holder "joystick" and the direction pad.
  engine::Handle<engine::GameObject> UIJoystick;
  engine::Handle<engine::GameObject> UIDirectPad;
  engine::Handle<engine::ui::Text> timeText;

  // A panel is open; actors hold still meanwhile. Raised when one opens and
  // when the last one closes.
  bool onUIBool = false;
  engine::Event<> onUI;
  engine::Event<> offUI;

 private:
  void listenToCalendar(bool listen);
  // The stick's holder with its buttons, the pad and the bars (canvasManagerHud.cpp).
  void buildPlayerHud();

  void colourDate();

  bool skipable_ = true;
  int skillBarRedraws_ = 0;
  int lastDependency_ = -1;
  std::string missionProgress_;
  std::string inform_;
  int teamRedraws_ = 0;
  int pass_ = 0;
  int weather_ = 0;
  std::string text_;
  float scale_ = 0.0f;
};
