#include "tools/catalogo/figuras_amostra.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace catalogo {

namespace {
constexpr int Lado = 240;

QImage Tela()
{
    QImage img(Lado, Lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void Legenda(QPainter &p, const QString &texto)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(6, Lado - 30, Lado - 12, 26), Qt::AlignCenter | Qt::TextWordWrap, texto);
}

// A flat box seen from below and slightly in front: the body of most fittings.
void Caixa(QPainter &p, const QRectF &r, double profundidade, const QColor &cor)
{
    QPolygonF topo{{r.left(), r.top()}, {r.left() + profundidade, r.top() - profundidade},
                   {r.right() + profundidade, r.top() - profundidade}, {r.right(), r.top()}};
    QPolygonF lado{{r.right(), r.top()}, {r.right() + profundidade, r.top() - profundidade},
                   {r.right() + profundidade, r.bottom() - profundidade}, {r.right(), r.bottom()}};
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(cor.lighter(115));
    p.drawPolygon(topo);
    p.setBrush(cor.darker(125));
    p.drawPolygon(lado);
    p.setBrush(cor);
    p.drawRect(r);
}

void Aletas(QPainter &p, const QRectF &r, int transversais)
{
    p.setPen(QPen(QColor(150, 150, 155), 1));
    for (int i = 1; i < transversais; ++i) {
        const double x = r.left() + r.width() * i / transversais;
        p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.bottom() - 2));
    }
}

void Tubo(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 240));
    g.setColorAt(0.5, QColor(255, 250, 200));
    g.setColorAt(1, QColor(220, 220, 200));
    p.setPen(QPen(QColor(170, 170, 150), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}
} // namespace

QImage DesenhaLuminaria(const QString &figura, const QString &descricao)
{
    QImage img = Tela();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor metal(215, 217, 222);

    if (figura == QLatin1String("ALETADA") || figura == QLatin1String("CALHA")) {
        const QRectF corpo(30, 80, 170, 70);
        Caixa(p, corpo, 14, metal);
        const QRectF abertura = corpo.adjusted(8, 8, -8, -8);
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(abertura);
        Tubo(p, QRectF(abertura.left() + 4, abertura.top() + 10, abertura.width() - 8, 12));
        Tubo(p, QRectF(abertura.left() + 4, abertura.bottom() - 22, abertura.width() - 8, 12));
        if (figura == QLatin1String("ALETADA"))
            Aletas(p, abertura, 12);
    } else if (figura == QLatin1String("ALETADA4")) {
        const QRectF corpo(45, 55, 140, 140);
        Caixa(p, corpo, 14, metal);
        const QRectF abertura = corpo.adjusted(8, 8, -8, -8);
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(abertura);
        for (int i = 0; i < 4; ++i)
            Tubo(p, QRectF(abertura.left() + 4, abertura.top() + 8 + i * 31, abertura.width() - 8, 11));
        Aletas(p, abertura, 8);
    } else if (figura == QLatin1String("PAINEL")) {
        const QRectF corpo(40, 60, 150, 130);
        Caixa(p, corpo, 10, QColor(235, 235, 238));
        QLinearGradient g(corpo.topLeft(), corpo.bottomRight());
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(225, 235, 250));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRect(corpo.adjusted(6, 6, -6, -6));
    } else if (figura == QLatin1String("DOWNLIGHT")) {
        QRadialGradient g(QPointF(115, 110), 70);
        g.setColorAt(0, QColor(255, 255, 235));
        g.setColorAt(0.55, QColor(250, 245, 210));
        g.setColorAt(0.6, QColor(200, 200, 205));
        g.setColorAt(1, QColor(160, 160, 165));
        p.setPen(QPen(QColor(110, 110, 110), 1.5));
        p.setBrush(g);
        p.drawEllipse(QPointF(115, 110), 75, 75);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(115, 110), 44, 44);
    } else if (figura == QLatin1String("REGUA") || figura == QLatin1String("HERMETICA")) {
        const bool hermetica = figura == QLatin1String("HERMETICA");
        const QRectF corpo(20, 95, 200, hermetica ? 52 : 34);
        Caixa(p, corpo, 8, hermetica ? QColor(190, 195, 200) : metal);
        if (hermetica) {
            p.setBrush(QColor(235, 240, 245, 220));
            p.drawRoundedRect(corpo.adjusted(4, 4, -4, -4), 10, 10);
            Tubo(p, QRectF(corpo.left() + 14, corpo.top() + 10, corpo.width() - 28, 10));
            Tubo(p, QRectF(corpo.left() + 14, corpo.bottom() - 20, corpo.width() - 28, 10));
            p.setBrush(QColor(90, 90, 95));
            for (int i = 0; i < 5; ++i)
                p.drawRect(QRectF(corpo.left() + 18 + i * 42, corpo.bottom() - 3, 8, 6));
        } else {
            Tubo(p, corpo.adjusted(6, 8, -6, -8));
        }
    } else if (figura == QLatin1String("HIGHBAY")) {
        QPainterPath cupula;
        cupula.moveTo(60, 150);
        cupula.cubicTo(70, 90, 160, 90, 170, 150);
        cupula.closeSubpath();
        p.setPen(QPen(QColor(80, 80, 80), 1.5));
        QLinearGradient g(60, 90, 170, 150);
        g.setColorAt(0, QColor(120, 125, 135));
        g.setColorAt(1, QColor(60, 65, 75));
        p.setBrush(g);
        p.drawPath(cupula);
        p.setBrush(QColor(250, 248, 220));
        p.drawEllipse(QRectF(60, 140, 110, 20));
        p.setBrush(QColor(70, 70, 75));
        p.drawRect(QRectF(105, 50, 20, 48));
        p.drawLine(QPointF(115, 20), QPointF(115, 50));
    } else if (figura == QLatin1String("ARANDELA")) {
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(QRectF(80, 50, 70, 130));
        QLinearGradient g(80, 70, 150, 160);
        g.setColorAt(0, QColor(255, 255, 240));
        g.setColorAt(1, QColor(240, 230, 190));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(88, 70, 54, 90), 8, 8);
    } else {
        // floodlight
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(50, 55, 60));
        p.drawRoundedRect(QRectF(55, 55, 130, 110), 10, 10);
        p.setBrush(QColor(235, 235, 220));
        p.drawRect(QRectF(68, 68, 104, 84));
        p.setBrush(QColor(50, 55, 60));
        p.drawRect(QRectF(112, 165, 16, 30));
        p.drawRect(QRectF(80, 190, 80, 10));
    }
    Legenda(p, descricao);
    return img;
}

QImage DesenhaCurva(double abertura, const QString &descricao)
{
    QImage img = Tela();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole half circle inside the picture, above the caption.
    const QPointF centro(120, 48);
    const double raio = 112;

    // Polar grid: half circles below the fitting, radial lines every 15 degrees.
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int i = 1; i <= 4; ++i) {
        const double r = raio * i / 4;
        p.drawArc(QRectF(centro.x() - r, centro.y() - r, 2 * r, 2 * r), 180 * 16, 180 * 16);
    }
    for (int ang = -90; ang <= 90; ang += 15) {
        const double a = qDegreesToRadians(double(ang));
        p.drawLine(centro, centro + QPointF(raio * std::sin(a), raio * std::cos(a)));
    }

    // Intensity falls off with the angle; `abertura` near 0 is narrow, near 1 wide.
    const double expoente = 1.0 + (1.0 - abertura) * 8.0;
    auto curva = [&](double fatorLateral) {
        QPainterPath caminho;
        for (int ang = -90; ang <= 90; ++ang) {
            const double a = qDegreesToRadians(double(ang));
            double intensidade = std::pow(std::max(0.0, std::cos(a)), expoente);
            intensidade = fatorLateral * intensidade + (1 - fatorLateral) * std::pow(std::max(0.0, std::cos(a * 0.8)), expoente);
            const QPointF ponto = centro + QPointF(raio * 0.95 * intensidade * std::sin(a), raio * 0.95 * intensidade * std::cos(a));
            if (ang == -90)
                caminho.moveTo(ponto);
            else
                caminho.lineTo(ponto);
        }
        return caminho;
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawPath(curva(1.0));
    p.setPen(QPen(QColor(30, 60, 200), 2, Qt::DashLine));
    p.drawPath(curva(0.6));

    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRect(4, 4, 100, 14), Qt::AlignLeft, QStringLiteral("cd/klm"));
    p.drawText(QRect(140, 4, 96, 14), Qt::AlignRight, QStringLiteral("C0-C180"));
    Legenda(p, descricao);
    return img;
}

QImage DesenhaAmbiente(const QString &figura)
{
    QImage img = Tela();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A room in perspective with the fitting's light on the floor.
    p.fillRect(img.rect(), QColor(245, 243, 238));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(225, 222, 215));
    p.drawPolygon(QPolygonF{{0, 240}, {60, 160}, {180, 160}, {240, 240}});
    p.drawLine(60, 160, 60, 20);
    p.drawLine(180, 160, 180, 20);
    QRadialGradient luz(QPointF(120, 200), 90);
    luz.setColorAt(0, QColor(255, 250, 200, 200));
    luz.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(luz);
    p.drawEllipse(QPointF(120, 200), 100, 45);
    p.setBrush(QColor(120, 120, 125));
    p.drawRect(QRectF(95, 36, 50, figura == QLatin1String("DOWNLIGHT") ? 6 : 10));
    return img;
}

QByteArray ArquivoBmp(const QImage &imagem)
{
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return dados;
}

} // namespace catalogo
