-- SQL Graph: node and edge tables, MATCH patterns and shortest paths.
CREATE TABLE graph.Person (PersonID INT PRIMARY KEY, Name NVARCHAR(100)) AS NODE;
CREATE TABLE graph.City (CityID INT PRIMARY KEY, Name NVARCHAR(100)) AS NODE;
CREATE TABLE graph.FriendOf (Since DATE) AS EDGE;
CREATE TABLE graph.LivesIn (CONSTRAINT EC_LivesIn CONNECTION (graph.Person TO graph.City)) AS EDGE;

INSERT INTO graph.FriendOf ($from_id, $to_id, Since)
SELECT a.$node_id, b.$node_id, '20200101'
FROM graph.Person a, graph.Person b WHERE a.PersonID = 1 AND b.PersonID = 2;

SELECT p1.Name, p2.Name, c.Name
FROM graph.Person p1, graph.FriendOf f, graph.Person p2, graph.LivesIn l, graph.City c
WHERE MATCH(p1-(f)->p2-(l)->c AND p1<-(f)-p2) AND p1.PersonID = 1;

SELECT p1.Name, STRING_AGG(p2.Name, '->') WITHIN GROUP (GRAPH PATH) AS Path,
       LAST_VALUE(p2.Name) WITHIN GROUP (GRAPH PATH) AS LastFriend,
       COUNT(p2.PersonID) WITHIN GROUP (GRAPH PATH) AS Hops
FROM graph.Person AS p1, graph.FriendOf FOR PATH AS fo, graph.Person FOR PATH AS p2
WHERE MATCH(SHORTEST_PATH(p1(-(fo)->p2)+)) AND p1.Name = N'Ann';

SELECT p1.Name, STRING_AGG(p2.Name, '->') WITHIN GROUP (GRAPH PATH)
FROM graph.Person AS p1, graph.FriendOf FOR PATH AS fo, graph.Person FOR PATH AS p2,
     graph.FriendOf FOR PATH AS fo2, graph.Person FOR PATH AS p3
WHERE MATCH(SHORTEST_PATH(p1(-(fo)->p2){1,3}) AND SHORTEST_PATH(LAST_NODE(p2)(<-(fo2)-p3)+)
            AND LAST_NODE(p2) = LAST_NODE(p3));

DELETE FROM graph.FriendOf WHERE $from_id = (SELECT $node_id FROM graph.Person WHERE PersonID = 1);
