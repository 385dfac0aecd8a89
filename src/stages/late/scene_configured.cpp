// The questions of the late era whose scene holds all their behaviour: a judge and its elements
// configured in the scene, stand-still bodies, ropes and gimmicks. Their script is the bare base.
#include "puzzle/question_base.h"
#include "stages/late/families.h"

namespace {

struct Span {
  int first;
  int last;
};

// The contact component of a question that needs none of its own: a scene may place it, and it
// does nothing.
class EmptyContactComponent : public Component {};

constexpr Span SCENE_CONFIGURED[] = {
    {621, 621},   {629, 629},   {632, 634},   {636, 636},   {638, 638},   {646, 649},
    {653, 653},   {655, 657},   {659, 659},   {664, 665},   {667, 669},   {672, 672},
    {674, 674},   {677, 677},   {681, 681},   {683, 683},   {685, 686},   {688, 688},
    {690, 691},   {693, 693},   {695, 695},   {698, 698},   {701, 701},   {703, 703},
    {705, 708},   {710, 711},   {713, 713},   {716, 716},   {718, 718},   {720, 721},
    {723, 727},   {730, 732},   {734, 745},   {747, 767},   {769, 780},   {783, 784},
    {786, 787},   {790, 791},   {795, 795},   {797, 801},   {803, 807},   {812, 814},
    {816, 816},   {818, 824},   {826, 826},   {829, 830},   {832, 832},   {834, 839},
    {843, 846},   {849, 850},   {853, 853},   {855, 865},   {867, 867},   {869, 869},
    {871, 871},   {873, 878},   {880, 881},   {883, 883},   {885, 894},   {896, 897},
    {899, 899},   {902, 903},   {905, 907},   {909, 913},   {917, 920},   {922, 928},
    {930, 957},   {960, 960},   {962, 963},   {965, 965},   {982, 984},   {987, 987},
    {990, 991},   {993, 1000},  {1003, 1003}, {1011, 1011}, {1013, 1013}, {1016, 1025},
    {1027, 1029}, {1031, 1039}, {1041, 1042}, {1044, 1044}, {1046, 1046}, {1049, 1055},
    {1057, 1057}, {1059, 1060}, {1062, 1081}, {1083, 1086}, {1088, 1118}, {1120, 1136},
    {1138, 1139}, {1141, 1142}, {1144, 1146}, {1148, 1154}, {1156, 1165}, {1167, 1213},
    {1215, 1255}, {1257, 1265}, {1269, 1270}, {1272, 1273}, {1275, 1278}, {1280, 1280},
    {1282, 1327}, {1329, 1334}, {1336, 1380}, {1382, 1383}, {1385, 1392}, {1394, 1435},
    {1437, 1470}, {1472, 1503}, {1505, 1537}, {1539, 1549}, {1551, 1552}, {1554, 1568},
    {1570, 1576}, {1578, 1622}, {1624, 1628}, {1630, 1642}, {1645, 1645}, {1648, 1648},
    {1651, 1660},
};

}  // namespace

void AddSceneConfiguredQuestions(Registry& registry) {
  for (const auto [first, last] : SCENE_CONFIGURED) {
    for (int number = first; number <= last; ++number) {
      registry.Add<QuestionBase>("Question" + std::to_string(number));
    }
  }
}

void AddEmptyContactComponents(Registry& registry) {
  for (int number = 601; number <= 1660; ++number) {
    const std::string name = "Question" + std::to_string(number) + "_Collision";
    if (!registry.FindType(name)) registry.Add<EmptyContactComponent>(name);
  }
}
