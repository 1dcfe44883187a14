#include "shape_font/shp/SubshapeCycles.h"

#include <algorithm>
#include <limits>

namespace ShxFont {

namespace {

constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

// The calls as a graph over the shapes they name: node numbers dense from 0,
// each node's calls side by side.
struct TCallGraph {
  std::vector<std::uint16_t> Shape;   // by node
  std::vector<std::uint32_t> First;   // by node, and one more: where its calls begin
  std::vector<std::uint32_t> Target;  // by call, grouped by node
  std::vector<std::uint32_t> NodeOf;  // by shape number
  std::vector<std::uint32_t> FromNode, ToNode;  // by call, in the order given

  explicit TCallGraph(std::span<const TSubshapeCall> ACalls)
      : NodeOf(std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1, None) {
    const auto Node = [&](std::uint16_t AShape) {
      std::uint32_t& Id = NodeOf[AShape];
      if (Id == None) {
        Id = static_cast<std::uint32_t>(Shape.size());
        Shape.push_back(AShape);
      }
      return Id;
    };
    for (const TSubshapeCall& Call : ACalls) {
      FromNode.push_back(Node(Call.From));
      ToNode.push_back(Node(Call.To));
    }
    First.assign(Shape.size() + 1, 0);
    for (const std::uint32_t From : FromNode) ++First[From + 1];
    for (std::size_t Index = 1; Index < First.size(); ++Index) First[Index] += First[Index - 1];
    Target.resize(ACalls.size());
    std::vector<std::uint32_t> Fill(First.begin(), First.end() - 1);
    for (std::size_t Call = 0; Call < ACalls.size(); ++Call) Target[Fill[FromNode[Call]]++] = ToNode[Call];
  }

  std::size_t Nodes() const { return Shape.size(); }
};

// The strongly connected groups of the graph (Tarjan's method, with a stack
// of its own instead of recursion, so that no chain of calls can exhaust
// the program's stack): the group of each node, and the count of groups.
std::vector<std::uint32_t> Groups(const TCallGraph& AGraph) {
  const std::size_t Nodes = AGraph.Nodes();
  std::vector<std::uint32_t> Index(Nodes, None), Low(Nodes, 0), Group(Nodes, None);
  std::vector<std::uint32_t> Stack;
  struct TFrame {
    std::uint32_t Node;
    std::uint32_t NextCall;
  };
  std::vector<TFrame> Frames;
  std::uint32_t Counter = 0;
  std::uint32_t GroupCount = 0;
  for (std::uint32_t Start = 0; Start < Nodes; ++Start) {
    if (Index[Start] != None) continue;
    const auto Enter = [&](std::uint32_t ANode) {
      Index[ANode] = Low[ANode] = Counter++;
      Stack.push_back(ANode);
      Frames.push_back({ANode, AGraph.First[ANode]});
    };
    Enter(Start);
    while (!Frames.empty()) {
      const std::uint32_t Node = Frames.back().Node;
      if (Frames.back().NextCall < AGraph.First[Node + 1]) {
        const std::uint32_t Next = AGraph.Target[Frames.back().NextCall++];
        if (Index[Next] == None)
          Enter(Next);
        else if (Group[Next] == None)  // still on the stack
          Low[Node] = std::min(Low[Node], Index[Next]);
        continue;
      }
      Frames.pop_back();
      if (!Frames.empty()) Low[Frames.back().Node] = std::min(Low[Frames.back().Node], Low[Node]);
      if (Low[Node] != Index[Node]) continue;
      for (std::uint32_t Member = None; Member != Node;) {
        Member = Stack.back();
        Stack.pop_back();
        Group[Member] = GroupCount;
      }
      ++GroupCount;
    }
  }
  return Group;
}

}  // namespace

std::vector<TSubshapeCycle> SubshapeCycles(std::span<const TSubshapeCall> ACalls) {
  if (ACalls.empty()) return {};
  const TCallGraph Graph(ACalls);
  const std::vector<std::uint32_t> Group = Groups(Graph);

  // A group holds a cycle when a call stays within it: the first such call
  // names the group's place.
  std::vector<std::uint32_t> CycleOf(Graph.Nodes(), None);  // by group
  std::vector<TSubshapeCycle> Cycles;
  for (std::size_t Call = 0; Call < ACalls.size(); ++Call) {
    const std::uint32_t From = Graph.FromNode[Call];
    const std::uint32_t Within = Group[From];
    if (Group[Graph.ToNode[Call]] != Within || CycleOf[Within] != None) continue;
    CycleOf[Within] = static_cast<std::uint32_t>(Cycles.size());
    TSubshapeCycle Cycle;
    Cycle.FirstCall = Call;
    Cycles.push_back(std::move(Cycle));
  }

  // Each group's members, and whether each calls exactly one other shape of
  // its group (then, the group being strongly connected, it is one cycle).
  std::vector<std::vector<std::uint32_t>> Members(Cycles.size());
  for (std::uint32_t Node = 0; Node < Graph.Nodes(); ++Node) {
    const std::uint32_t Cycle = CycleOf[Group[Node]];
    if (Cycle == None) continue;
    Members[Cycle].push_back(Node);
    std::uint32_t Callee = None;
    for (std::uint32_t Call = Graph.First[Node]; Call < Graph.First[Node + 1]; ++Call) {
      const std::uint32_t Target = Graph.Target[Call];
      if (Group[Target] != Group[Node] || Target == Callee) continue;
      if (Callee != None) Cycles[Cycle].OneCycle = false;
      Callee = Target;
    }
  }

  for (std::size_t Index = 0; Index < Cycles.size(); ++Index) {
    TSubshapeCycle& Cycle = Cycles[Index];
    if (Cycle.OneCycle) {
      // Round the cycle from the shape of its first call; each member calls
      // one shape of the group, so this takes as many steps as it has members.
      const std::uint32_t Start = Graph.FromNode[Cycle.FirstCall];
      std::uint32_t Node = Start;
      do {
        Cycle.Shapes.push_back(Graph.Shape[Node]);
        for (std::uint32_t Call = Graph.First[Node]; Call < Graph.First[Node + 1]; ++Call) {
          if (Group[Graph.Target[Call]] == Group[Node]) {
            Node = Graph.Target[Call];
            break;
          }
        }
      } while (Node != Start && Cycle.Shapes.size() <= Members[Index].size());
      Cycle.Shapes.push_back(Graph.Shape[Start]);
    } else {
      for (const std::uint32_t Node : Members[Index]) Cycle.Shapes.push_back(Graph.Shape[Node]);
      std::sort(Cycle.Shapes.begin(), Cycle.Shapes.end());
    }
  }
  return Cycles;
}

}  // namespace ShxFont
