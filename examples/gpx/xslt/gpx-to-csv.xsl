<?xml version="1.0" encoding="UTF-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!-- GPX 1.1 to CSV: a header line, then one line per track point with the
     1-based numbers of its track, segment and point, its coordinates, and
     its elevation and time where it has them. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:gpx="http://www.topografix.com/GPX/1/1">
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:template match="/">
    <xsl:text>track,segment,point,lat,lon,ele,time&#10;</xsl:text>
    <xsl:apply-templates select="gpx:gpx/gpx:trk"/>
  </xsl:template>

  <xsl:template match="gpx:trk">
    <xsl:apply-templates select="gpx:trkseg">
      <xsl:with-param name="track" select="position()"/>
    </xsl:apply-templates>
  </xsl:template>

  <xsl:template match="gpx:trkseg">
    <xsl:param name="track"/>
    <xsl:variable name="segment" select="position()"/>
    <xsl:for-each select="gpx:trkpt">
      <xsl:value-of select="concat($track, ',', $segment, ',', position(), ',',
                                   normalize-space(@lat), ',', normalize-space(@lon), ',',
                                   normalize-space(gpx:ele), ',', normalize-space(gpx:time), '&#10;')"/>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
