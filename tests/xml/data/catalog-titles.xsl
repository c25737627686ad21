<?xml version="1.0" encoding="UTF-8"?>
<!-- SPDX-License-Identifier: MIT -->
<!-- One line per book: id, title and year. -->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:c="urn:ostrel:test:catalog">
  <xsl:output method="text"/>
  <xsl:template match="/">
    <xsl:for-each select="c:catalog/c:book">
      <xsl:value-of select="@id"/>
      <xsl:text>|</xsl:text>
      <xsl:value-of select="c:title"/>
      <xsl:text>|</xsl:text>
      <xsl:value-of select="c:year"/>
      <xsl:text>&#10;</xsl:text>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
