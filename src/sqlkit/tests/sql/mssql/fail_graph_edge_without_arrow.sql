-- An edge pointing nowhere: -(edge)- needs its arrow head.
SELECT 1 FROM graph.Person p1, graph.FriendOf f, graph.Person p2 WHERE MATCH(p1-(f)-p2);
