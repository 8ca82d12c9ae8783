<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tiles" tilewidth="100" tileheight="114" spacing="2" margin="2" tilecount="16" columns="4">
 <tileoffset x="0" y="7"/>
 <image source="../sprites/tiles.png" width="448" height="452"/>
 <tile id="0">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:carpet_0"/>
   <property name="floor" value="carpet"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:carpet_1"/>
   <property name="floor" value="carpet"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:carpet_2"/>
   <property name="floor" value="carpet"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:grass_0"/>
   <property name="floor" value="grass"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:grass_1"/>
   <property name="floor" value="grass"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:grass_2"/>
   <property name="floor" value="grass"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:stone_0"/>
   <property name="floor" value="stone"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:stone_1"/>
   <property name="floor" value="stone"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:stone_2"/>
   <property name="floor" value="stone"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:wood_0"/>
   <property name="floor" value="wood"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:wood_1"/>
   <property name="floor" value="wood"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="template" value="Tile"/>
   <property name="sprite" value="tiles:wood_2"/>
   <property name="floor" value="wood"/>
  </properties>
 </tile>
</tileset>
