/*
 * Turns a row of data into a playable question and supplies the ready-made pieces that rows are
 * written with. Start reads the row once, obtains the judge, then builds the elements and hangs
 * the row's listeners on them. Extras run once during Start, while subjects, reactions and touch
 * actions are stored and run later, when an element clears. What a reaction changed is remembered
 * in a list shared by its act and its undo, so a retry or leaving the question can put the same
 * objects back. At a retry, elements that count contacts by themselves also have their colliders
 * switched off and on. AddJudgeRows at the end ties each row to a question name.
 */
#include "stages/judge/judge_question.h"

#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "puzzle/event_target.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/stand_still_object.h"

namespace {

// Turns the negative markers into numbers by counting tagged objects at the moment of the call, so
// objects that an early extra adds or removes are taken into account. Any other value passes
// through unchanged.
int Resolve(int required) {
  const int targets = static_cast<int>(FindAllWithTag(CHECK_TARGET_TAG).size());
  if (required == EVERY_TARGET) return targets;
  // Multiplying before dividing keeps the integer arithmetic useful: 5 targets give 35 / 10 = 3,
  // and with the two-fifths marker 10 / 5 = 2. A single target gives 0 in both cases.
  if (required == MOST_TARGETS) return targets * 7 / 10;
  if (required == TWO_FIFTHS_OF_TARGETS) return targets * 2 / 5;
  if (required == EVERY_ITEM) return static_cast<int>(FindAllWithTag(QUEST_ITEM_TAG).size());
  if (required == EVERY_GOAL) return static_cast<int>(FindAllWithTag(CLEAR_TARGET_TAG).size());
  return required;
}

// Calls the row's action with the element's own context.
void AddTouchAction(JudgeQuestion& question, QuestionElement& element, TouchAction action) {
  // Rows leave most actions unset, and calling an empty std::function would throw, so no listener
  // is added for one.
  if (!action) return;
  // The listener holds the question and the element by reference and packs them into a Touch only
  // when the clear happens, so both have to live as long as the listener can be called.
  element.AddOnClearAction({&element, [&question, &element, action](SceneObject& other) {
                              action({question, element, element.Object(), other});
                            }});
}

// The effect's routine, then the input given back, then the clear.
Routine ClearAfter(Ref<JudgeQuestion> question, Routine effect) {
  // The question is taken by value because a coroutine outlives the call that started it; its
  // frame keeps this copy across the waits. Input returns only after the whole effect has ended,
  // and before the clear is announced.
  co_await std::move(effect);
  question->SetIsReceiveInput(true);
  question->Judge().GameClear();
}

}  // namespace

void JudgeQuestion::Start() {
  if (m_Row.gravity) GravityManagerScript::Instance()->SetGravity(*m_Row.gravity);
  QuestionBase::Start();
  // The judge is not set yet, so an extra listed as early must not call Judge(). Those that do,
  // such as TextAt and TextColour, belong in the row's extras.
  for (const Extra& extra : m_Row.early) extra(*this);
  if (m_Row.judge == JudgeSource::Scene) m_Judge = QuestionJudgeManager::Current();
  // Covers both cases: a row that asks for a created judge, and a row that asks for the scene's
  // when there is none.
  if (!m_Judge) m_Judge = QuestionJudgeManager::Create();

  // A row has one set-up at most: when both a sensor and a wall are given, the sensor is used and
  // the wall is passed over.
  if (m_Row.sensor) {
    const Sensor& sensor = *m_Row.sensor;
    m_SetUpElement =
        m_Judge->SetCollisionClear_Check(sensor.kind, sensor.count_down, Resolve(sensor.required));
    AddTouchAction(*this, *m_SetUpElement, sensor.on_clear);
    for (const Reaction& reaction : sensor.reactions) React(*m_SetUpElement, reaction);
  } else if (m_Row.wall) {
    m_SetUpElement = m_Judge->SetCollisionToField(m_Row.wall->kind, m_Row.wall->wall);
    AddTouchAction(*this, *m_SetUpElement, m_Row.wall->on_clear);
  }
  // Comes before the row's elements are built, which is what makes the set-up's element the first
  // in Elements().
  if (m_SetUpElement) {
    m_Elements.push_back(m_SetUpElement);
    Count(m_SetUpElement);
  }

  for (const ElementRow& row : m_Row.elements) Build(row);
  // Only ever switches the count on; a row that leaves count_down false keeps whatever the judge
  // already has.
  if (m_Row.count_down) m_Judge->isShowClearCount = true;
  for (const Extra& extra : m_Row.extras) extra(*this);

  if (m_Row.on_judge_clear) {
    m_Judge->RegisterOnGameClearDelegate({this, [this] { m_Row.on_judge_clear(*this); }});
  }
  if (m_Row.on_question_reset) {
    RegisterResetDelegate({this, [this] { m_Row.on_question_reset(*this); }});
  }
  // The list is examined once, here. A derived class that calls Count after this Start has
  // returned gets the retry report only if some element had already been counted by now.
  if (!m_SelfCounting.empty()) {
    RegisterResetDelegate({this, &JudgeQuestion::ReportStandingContacts});
  }
}

void JudgeQuestion::Count(Ref<QuestionElement> element) { m_SelfCounting.push_back(element); }

// Makes one element for each object the pick finds, so a row whose pick finds nothing adds
// nothing. Required numbers are resolved again for each object, and the closures copy the row's
// actions instead of pointing into the row.
void JudgeQuestion::Build(const ElementRow& row) {
  for (const Ref<SceneObject> object : row.objects()) {
    const Ref<QuestionElement> element =
        QuestionElement::Create(object, row.event, row.undo_on_exit, Resolve(row.required));
    // With an empty `mine`, each object of the row is compared by its own attribute, so one row
    // can serve objects that carry different names or tags.
    const std::string mine = row.compare.mine.empty()
                                 ? QuestionElement::AttributeOf(*object, row.compare.type)
                                 : row.compare.mine;
    // The tag is read once, now; a later change of that object's tag does not reach the element.
    // The named object has to be in the scene at this point.
    const std::string target = row.compare.target_tag_of.empty()
                                   ? row.compare.target
                                   : FindByName(row.compare.target_tag_of)->Tag();
    element->SetCompareAttribute(row.compare.type, mine, target);
    element->SetDafaultClearState(row.default_clear);
    element->isDelayCollisionEnter = row.delayed_enter;
    element->SetAboveRequireCount(row.at_least);
    element->SetIgnoreAreadyHited(row.ignore_already_hit);
    if (row.rotation) element->SetClearRotationLimit(row.rotation->base, row.rotation->range);
    // Has to come before the rule is called: the rule adds listeners of its own, and dropping the
    // collider events afterwards could take those away too.
    if (row.no_contacts || row.poll || row.rule) element->AllDeleteColliderEvents();
    if (row.rule) row.rule(*this, *element);
    // The answer is written every frame whether or not it changed, so for a polled element any
    // state set elsewhere lasts only until the next update.
    if (row.poll) {
      element->AddOnUpdateDelegate({element.Get(), [e = element.Get(), poll = row.poll](int) {
                                      e->SetClear(poll(e->Object()));
                                    }});
    }

    for (const Reaction& reaction : row.reactions) React(*element, reaction);
    AddTouchAction(*this, *element, row.on_clear);
    if (row.on_reset) {
      element->AddOnResetAction(
          {element.Get(), [this, object, action = row.on_reset](int) { action(*this, *object); }});
    }
    if (row.on_question_reset) {
      RegisterResetDelegate({element.Get(), [this, object, action = row.on_question_reset] {
                               action(*this, *object);
                             }});
    }
    // An element kept out of the judge is still built in full: its reactions and actions are
    // attached and it appears in Elements().
    if (row.in_judge) m_Judge->AddElement(element);
    // Set last, once the listeners are attached and the element has been offered to the judge. A
    // retry clears the element's state, so the same call is registered to run again then.
    if (row.starts_holding) {
      element->SetClear(true);
      RegisterResetDelegate({element.Get(), [e = element.Get()] { e->SetClear(true); }});
    }
    m_Elements.push_back(element);
    // Only elements that kept their built-in counting need standing contacts reported again;
    // polls, rules and code decide the others.
    if (!row.no_contacts && !row.poll && !row.rule) Count(element);
  }
}

// Joins a reaction to an element in two halves: a touch action that acts and takes note of the
// objects, and an undo that works from those notes. The subject is not asked again for the undo,
// since by then it might pick other objects.
void JudgeQuestion::React(QuestionElement& element, const Reaction& reaction) {
  // Shared because the act and the undo are separate closures that outlive this call and must see
  // the same list.
  const auto touched = std::make_shared<Objects>();
  AddTouchAction(*this, element, [this, reaction, touched](const Touch& touch) {
    for (const Ref<SceneObject> object : reaction.subject(touch)) {
      reaction.act(*this, *object);
      // An object picked by two clears is listed twice and undone twice, so an undo must give the
      // same result when repeated.
      touched->push_back(object);
    }
  });
  const Action<> undo = {&element, [this, undo = reaction.undo, touched] {
                           for (const Ref<SceneObject> object : *touched) {
                             // An object may have been destroyed since it was noted; its reference
                             // then tests empty and is skipped.
                             if (object) undo(*this, *object);
                           }
                           // Emptied so that nothing is undone a second time: after a clear and a
                           // retry, leaving the question finds an empty list and does nothing.
                           touched->clear();
                         }};
  RegisterResetDelegate(undo);
  RegisterReleaseDelegate(undo);
}

// A contact that lasts through a retry sends no new entry, and the judge's reset has made the
// elements forget it. Off and on again, a collider reports what it overlaps anew at the next step.
void JudgeQuestion::ReportStandingContacts() {
  for (const Ref<QuestionElement>& element : m_SelfCounting) {
    if (!element) continue;
    for (const Ref<Collider>& collider :
         ExtendUtil::GetComponentList<Collider>(element->Object())) {
      // A collider that is off was switched off on purpose, for instance by Hide; without this
      // test the pair of calls below would switch it on.
      if (!collider->IsEnabled()) continue;
      collider->SetEnabled(false);
      collider->SetEnabled(true);
    }
  }
}

std::string Numbered(const std::string& name, int number) { return name + std::to_string(number); }

// NamedPair("Collider", 2) puts an element on Collider2 that waits for Collider3. Since
// undo_on_exit is set, the clear is taken back when the two part.
ElementRow NamedPair(const std::string& name, int first) {
  const std::string own = Numbered(name, first);
  return {.objects = Pick::Named(own),
          .undo_on_exit = true,
          .compare = {CompareType::NAME, own, Numbered(name, first + 1)}};
}

void ShowSpriteAndCollider(SceneObject& object, bool shown) {
  if (const auto sprite = object.GetComponent<SpriteRenderer>()) sprite->SetEnabled(shown);
  if (const auto collider = object.GetComponent<Collider>()) collider->SetEnabled(shown);
}

bool IsStrokeDot(const Collider& collider) {
  const Ref<SceneObject> parent = collider.Object().Parent();
  return parent && parent->HasTag(DRAW_ROOT_TAG);
}

Ref<Collider> FirstPolygonCollider(SceneObject& object) {
  for (const Ref<Collider>& collider : ExtendUtil::GetComponentList<Collider>(object)) {
    if (collider->GetShape().kind == Shape::Kind::Polygon) return collider;
  }
  return {};
}

// The body may sit on another object than the collider, as when a parent carries the body for its
// children's colliders; the body's object is then the answer. The hit must have a collider, so
// test for a miss first.
SceneObject& HitObject(const CastHit& hit) {
  const Ref<Body> body = hit.collider->AttachedBody();
  return body ? body->Object() : hit.collider->Object();
}

// Wraps the pick without running it: the filter is applied each time the result is asked. It looks
// only at the immediate parent, and returns the child, not the parent.
Pick OnSpringParents(Pick objects) {
  return Pick([objects] {
    Objects found;
    for (const Ref<SceneObject> object : objects()) {
      const Ref<SceneObject> parent = object->Parent();
      if (parent && parent->GetComponent<SpringJoint>()) found.push_back(object);
    }
    return found;
  });
}

Pick OnJointedBodies(Pick objects) {
  return Pick([objects] {
    Objects found;
    for (const Ref<SceneObject> object : objects()) {
      const Ref<Body> body = ExtendUtil::GetRigidbody(object);
      if (body && body->Object().GetComponent<AnchoredJoint>()) found.push_back(object);
    }
    return found;
  });
}

// Options left unset keep the line component's own defaults.
Extra RopeOn(Pick objects, Rope rope) {
  return [objects, rope](JudgeQuestion&) {
    for (const Ref<SceneObject> object : objects()) {
      const auto line = object->AddComponent<AnchoredJointLineRenderer>();
      if (rope.width) line->SetWidth(*rope.width);
      if (rope.color) line->SetColor(*rope.color);
      if (rope.max_distance) line->MaxDistance = *rope.max_distance;
      if (rope.order) line->SetOrder(*rope.order);
    }
  };
}

Extra StandStill(std::string tag, ReleaseColour release) {
  return [tag, release](JudgeQuestion& question) {
    const auto holders = StandStillObject::InitAll(tag);
    // The holders are made in every case; only their release colour depends on the choice. With
    // three holders, FirstInClearColour changes one and AllInClearColour all three.
    if (release == ReleaseColour::Own || holders.empty()) return;
    for (const auto& holder : holders) {
      holder->moveColor = question.m_Color;
      if (release == ReleaseColour::FirstInClearColour) break;
    }
  };
}

Extra StandStill(std::string tag, Color first_release) {
  return [tag, first_release](JudgeQuestion&) {
    const auto holders = StandStillObject::InitAll(tag);
    if (!holders.empty()) holders.front()->moveColor = first_release;
  };
}

Extra MovableStandStill(std::string tag) {
  return [tag](JudgeQuestion&) { MovableStandStillObject::InitAll(tag); };
}

Extra TextAt(Vec3 position) {
  return [position](JudgeQuestion& question) { question.Judge().SetTextPosition(position); };
}

Extra TextColour(Color color) {
  return [color](JudgeQuestion& question) { question.Judge().SetTextColor(color); };
}

Extra MadeDynamic(Pick objects) {
  return [objects](JudgeQuestion&) {
    for (const Ref<SceneObject> object : objects()) {
      Rigidbody2DUtil::SetIsKinematic(object->GetComponent<Body>(), false);
    }
  };
}

Extra EveryFrame(std::function<void(JudgeQuestion&)> look) {
  return [look](JudgeQuestion& question) {
    question.Object().AddComponent<EventTarget>()->AddOnUpdateDelegate(
        {&question, [&question, look](int) { look(question); }});
  };
}

Extra PaintEach(Pick objects, Color color) {
  return [objects, color](JudgeQuestion&) {
    for (const Ref<SceneObject> object : objects()) ExtendUtil::SetColor(object, color);
  };
}

Extra CollidersOffWhilePlayed(Pick walls) {
  return [walls](JudgeQuestion& question) {
    std::vector<Ref<Collider>> colliders;
    for (const Ref<SceneObject> wall : walls()) {
      const Ref<Collider> collider = wall->GetComponent<Collider>();
      // The colliders themselves are kept for the release, so the pick is not run again. They come
      // back on whatever their state was before, so the walls should be ones that are normally on.
      collider->SetEnabled(false);
      colliders.push_back(collider);
    }
    question.RegisterReleaseDelegate({&question, [colliders] {
                                        for (const Ref<Collider>& collider : colliders) {
                                          if (collider) collider->SetEnabled(true);
                                        }
                                      }});
  };
}

Extra InactiveWhilePlayed(Pick walls) {
  return [walls](JudgeQuestion& question) {
    // The list is taken before the walls go inactive and is reused at the release, so restoring
    // them does not depend on finding inactive objects.
    const Objects found = walls();
    for (const Ref<SceneObject> wall : found) wall->SetActive(false);
    question.RegisterReleaseDelegate({&question, [found] {
                                        for (const Ref<SceneObject> wall : found) {
                                          if (wall) wall->SetActive(true);
                                        }
                                      }});
  };
}

Extra DrawColour(Color color) {
  return [color](JudgeQuestion&) { PhysicsDrawManagerScript::Instance()->drawColor = color; };
}

Extra BouncyStrokes() {
  return [](JudgeQuestion&) { PhysicsDrawManagerScript::Instance()->SetBouncinessMode(true); };
}

Extra ColourWhilePlayed(Pick objects, Color color) {
  return [objects, color](JudgeQuestion& question) {
    const Objects found = objects();
    for (const Ref<SceneObject> object : found) ExtendUtil::SetColor(object, color);
    question.RegisterReleaseDelegate({&question, [found] {
                                        for (const Ref<SceneObject> object : found) {
                                          if (object) ExtendUtil::SetColor(object, Color::White());
                                        }
                                      }});
  };
}

Extra PhysicsStepWhilePlayed(float seconds) {
  return [seconds](JudgeQuestion& question) {
    // The step is global to the physics, so the value in force now is kept and given back. With
    // 0.02 before and 0.01 asked, the question runs at 0.01 and leaves 0.02 behind.
    const float before = Time::PhysicsStep();
    Time::SetPhysicsStep(seconds);
    question.RegisterReleaseDelegate({&question, [before] { Time::SetPhysicsStep(before); }});
  };
}

Extra PushedAtEachStart(Pick objects, Vec2 force, float torque) {
  return [objects, force, torque](JudgeQuestion& question) {
    // The pick is run anew for each push, so a retry pushes the objects found at that time. Each
    // of them needs a body.
    const auto push = [objects, force, torque] {
      for (const Ref<SceneObject> object : objects()) {
        const Ref<Body> body = ExtendUtil::GetRigidbody(object);
        body->AddForce(force);
        if (torque != 0) body->AddTorque(torque);
      }
    };
    push();
    question.RegisterResetDelegate({&question, push});
  };
}

Routine UntilCalledBack(std::function<void(Action<>)> start) {
  // The flag is shared with the callback, which may arrive after the routine has been dropped. If
  // `start` calls back at once, the loop ends without waiting a frame; if it never does, the
  // routine keeps waiting.
  const auto called = std::make_shared<bool>(false);
  start([called] { *called = true; });
  while (!*called) co_await NextFrame();
}

Extra PlayBeforeClear(std::function<Routine(JudgeQuestion&)> effect) {
  return [effect](JudgeQuestion& question) {
    // The clear is held back and the input locked before `effect` is called, so both already apply
    // to whatever it does first. ClearAfter undoes the lock and gives the clear.
    question.Judge().PreventGameClear();
    question.SetIsReceiveInput(false);
    question.StartRoutine(ClearAfter(question, effect(question)));
  };
}

Subject It() {
  return [](const Touch& touch) { return Objects{touch.it}; };
}

Subject Other() {
  return [](const Touch& touch) { return Objects{touch.other}; };
}

// Keeps one entry for each object, so two siblings yield their parent twice. Meant for objects
// that have a parent.
Subject ParentOf(Subject subject) {
  return [subject](const Touch& touch) {
    Objects parents;
    for (const Ref<SceneObject> object : subject(touch)) parents.push_back(object->Parent());
    return parents;
  };
}

// The name is looked up at each clear, not when the row is written, so the object may appear later
// than the first frame.
Subject ObjectNamed(std::string name) {
  return [name](const Touch&) { return Objects{FindByName(name)}; };
}

Subject FirstTagged(std::string tag) {
  return [tag](const Touch&) { return Objects{FindWithTag(tag)}; };
}

Reaction Paint(Subject subject) {
  return {
      std::move(subject),
      [](JudgeQuestion& question, SceneObject& it) { ExtendUtil::SetColor(it, question.m_Color); },
      WhitenIt};
}

Reaction Paint(Subject subject, Color color) {
  return {std::move(subject),
          [color](JudgeQuestion&, SceneObject& it) { ExtendUtil::SetColor(it, color); }, WhitenIt};
}

Reaction PaintTree(Subject subject) {
  const auto paint = [](bool clear) {
    return [clear](JudgeQuestion& question, SceneObject& it) {
      for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(it)) {
        sprite->SetColor(clear ? question.m_Color : Color::White());
      }
    };
  };
  return {std::move(subject), paint(true), paint(false)};
}

Reaction Hide(Subject subject) {
  const auto show = [](bool shown) {
    return [shown](JudgeQuestion&, SceneObject& it) { ShowSpriteAndCollider(it, shown); };
  };
  return {std::move(subject), show(false), show(true)};
}

// Works on the colliders of the object itself, not those below it. The undo sets the opposite of
// `on` and not the earlier state, so use it on colliders that all start the other way.
Reaction SwitchColliders(Subject subject, bool on) {
  const auto set = [](bool enabled) {
    return [enabled](JudgeQuestion&, SceneObject& it) {
      for (const auto& collider : it.GetComponents<Collider>()) collider->SetEnabled(enabled);
    };
  };
  return {std::move(subject), set(on), set(!on)};
}

namespace {

ObjectAction SetNearestBodyHeld(bool held) {
  return [held](JudgeQuestion&, SceneObject& it) {
    if (const Ref<Body> body = ExtendUtil::GetRigidbody(it))
      Rigidbody2DUtil::SetIsKinematic(body, held);
  };
}

}  // namespace

Reaction Hold(Subject subject) {
  return {std::move(subject), SetNearestBodyHeld(true), SetNearestBodyHeld(false)};
}

Reaction Release(Subject subject) {
  return {std::move(subject), SetNearestBodyHeld(false), SetNearestBodyHeld(true)};
}

namespace {

// An act on one component of the object, when it has one.
template <class T, class F>
ObjectAction OnComponent(F act) {
  // The component is looked up at each call, so it may be added after the reaction was attached.
  return [act](JudgeQuestion&, SceneObject& it) {
    if (const Ref<T> component = it.GetComponent<T>()) act(*component);
  };
}

}  // namespace

Reaction Trigger(Subject subject, std::string name) {
  return {std::move(subject), OnComponent<Animator>([name](Animator& a) { a.SetTrigger(name); }),
          OnComponent<Animator>([name](Animator& a) { a.ResetTrigger(name); })};
}

Reaction PlayParticles(Subject subject) {
  return {std::move(subject), OnComponent<ParticleSystem>([](ParticleSystem& p) { p.Play(); }),
          OnComponent<ParticleSystem>([](ParticleSystem& p) { p.Stop(); })};
}

// Needs the line component that RopeOn adds; on an object without it, both halves do nothing.
Reaction CutRope(Subject subject) {
  using Line = AnchoredJointLineRenderer;
  return {std::move(subject), OnComponent<Line>([](Line& rope) { rope.Cut(); }),
          OnComponent<Line>([](Line& rope) { rope.Reset(); })};
}

Reaction IgnoreCollisions(Subject subject, std::string with_name) {
  const auto ignore = [with_name](bool ignored) {
    return [with_name, ignored](JudgeQuestion&, SceneObject& it) {
      if (const Ref<SceneObject> other = FindByName(with_name)) {
        ExtendUtil::IgnoreChildlenCollisions(it, other, ignored);
      }
    };
  };
  return {std::move(subject), ignore(true), ignore(false)};
}

// The subject is there only to give React one object to act for; both halves ignore it and move
// the judge's text.
Reaction MoveHeader(Vec3 position) {
  const auto start = std::make_shared<std::optional<Vec3>>();
  return {It(),
          [position, start](JudgeQuestion& question, SceneObject&) {
            const Ref<SceneObject> header = FindByName(TEXT_AREA_NAME);
            // Recorded once and kept through retries. Were it read at each clear, a second clear
            // would record the moved place, and the undo would leave the header there.
            if (!*start) *start = header->Position();
            question.Judge().SetTextPosition(position);
          },
          [start](JudgeQuestion& question, SceneObject&) {
            if (*start) question.Judge().SetTextPosition(**start);
          }};
}

void PaintIt(const Touch& touch) { ExtendUtil::SetColor(touch.it, touch.question.m_Color); }

void PaintOther(const Touch& touch) { ExtendUtil::SetColor(touch.other, touch.question.m_Color); }

// Keeps no note of the body, so nothing here makes it dynamic again at a retry. Hold(Other()) is
// the form that is undone.
void FreezeOther(const Touch& touch) {
  if (const Ref<Body> body = ExtendUtil::GetRigidbody(touch.other)) {
    Rigidbody2DUtil::SetIsKinematic(body, true);
  }
}

// Pairs with ShowItsSprite, which has the signature of a reset action. The collider is left on, so
// the hidden object still takes part in contacts.
void HideItsSprite(const Touch& touch) {
  if (const auto sprite = touch.it.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

void ShowItsSprite(JudgeQuestion&, SceneObject& it) {
  if (const auto sprite = it.GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
}

void WhitenIt(JudgeQuestion&, SceneObject& it) { ExtendUtil::SetColor(it, Color::White()); }

// Takes the rows by value and moves each into the registry, so long rows are not copied again. A
// row with question 264 becomes "Question264"; the name is made first, before the row is moved
// from.
void AddJudgeRows(Registry& registry, std::vector<JudgeRow> rows) {
  for (JudgeRow& row : rows) {
    const std::string name = "Question" + std::to_string(row.question);
    registry.Add<JudgeQuestion>(name, std::move(row));
  }
}
